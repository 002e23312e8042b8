// Wide arcs: a pixel is drawn when its centre lies within half the pen width of the ellipse and
// its nearest point on the ellipse lies on a drawn stretch of the arc (the arc itself, or one of
// its dashes). Ends are cut square to the curve; square caps lengthen each stretch by half the
// width and round caps add a disc at each end.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "host/gdi/arc_length.h"
#include "host/gdi/arc_rasterisers.h"
#include "host/gdi/dash_pattern.h"
#include "host/gdi/disc_stamp.h"
#include "host/gdi/ellipse_distance.h"

namespace host::gdi {
namespace {

constexpr double kTurn = 2.0 * std::numbers::pi;

double turn_offset(double angle) {
    const double r = std::fmod(angle, kTurn);
    return r < 0.0 ? r + kTurn : r;
}

// Columns [low, high] of a row that may hold pixels of the band, with a hole between
// hole_low and hole_high (empty when hole_low > hole_high).
struct RowSpan {
    double low;
    double high;
    double hole_low;
    double hole_high;
};

class WideArc {
  public:
    WideArc(const ArcGeometry& arc, const Pen& pen, const PenPlotter& plotter);
    void draw() const;

  private:
    double parameter_of(double x, double y) const { return std::atan2(y * a_, x * b_); }
    RowSpan span_of_row(double dy) const;
    // Position along the arc of the ellipse point at parameter u; negative before the start.
    double position_of(double u) const;
    bool covered(double position) const;
    void draw_band() const;
    void draw_round_caps() const;

    const PenPlotter& plotter_;
    double cx_, cy_, a_, b_, half_width_;
    Cap cap_;
    double start_;
    double sweep_;
    ArcLength length_;
    double arc_length_;
    std::vector<DashRun> runs_;
    bool closed_ = false;
};

// Semi-axis of a line of the given width: PS_INSIDEFRAME pulls the curve in so that the outer
// edge of the line stays on the box's outermost pixels.
double semi_axis(int64_t axis_x2, const Pen& pen) {
    const double axis = axis_x2 / 2.0;
    return pen.inside_frame ? std::max(0.0, axis - (pen.width - 1) / 2.0) : axis;
}

WideArc::WideArc(const ArcGeometry& arc, const Pen& pen, const PenPlotter& plotter)
    : plotter_(plotter),
      cx_(arc.centre_x2 / 2.0),
      cy_(arc.centre_y2 / 2.0),
      a_(semi_axis(arc.axis_x2, pen)),
      b_(semi_axis(arc.axis_y2, pen)),
      half_width_(pen.width / 2.0),
      cap_(pen.cap),
      start_(parameter_of(static_cast<double>(arc.start.x), static_cast<double>(arc.start.y))),
      sweep_(arc.full ? kTurn
                      : turn_offset(parameter_of(static_cast<double>(arc.end.x),
                                                 static_cast<double>(arc.end.y)) -
                                    start_)),
      length_(a_, b_, start_),
      arc_length_(length_.at(sweep_)) {
    const DashPattern dashes(pen.dashes);
    runs_ = dashes.runs(arc_length_);
    closed_ = arc.full && dashes.solid();
}

void WideArc::draw() const {
    draw_band();
    if (cap_ == Cap::round && !closed_) draw_round_caps();
}

// The nearest-point distance is at least min(a, b) times |N - 1|, where N is the point's
// normalised radius x^2/a^2 + y^2/b^2 rooted: rows and columns outside that annulus (with a
// pixel to spare) hold no pixel of the band.
RowSpan WideArc::span_of_row(double dy) const {
    const double reach = half_width_ + 1.0;
    const double smaller = std::min(a_, b_);
    if (smaller <= 0.0) return {-a_ - reach, a_ + reach, 1.0, -1.0};
    const double t = dy / b_;
    const double outer = 1.0 + reach / smaller;
    const double outer_squared = outer * outer - t * t;
    if (outer_squared < 0.0) return {1.0, -1.0, 1.0, -1.0};
    const double x_outer = a_ * std::sqrt(outer_squared);
    const double inner = 1.0 - reach / smaller;
    const double inner_squared = inner > 0.0 ? inner * inner - t * t : -1.0;
    if (inner_squared <= 0.0) return {-x_outer, x_outer, 1.0, -1.0};
    const double x_inner = a_ * std::sqrt(inner_squared);
    return {-x_outer, x_outer, -x_inner, x_inner};
}

double WideArc::position_of(double u) const {
    const double offset = turn_offset(u - start_);
    const double along = length_.at(offset);
    if (offset <= sweep_) return along;
    const double after_end = along - arc_length_;
    const double before_start = length_.full_turn() - along;
    return after_end <= before_start ? arc_length_ + after_end : -before_start;
}

bool WideArc::covered(double position) const {
    const double extension = cap_ == Cap::square ? half_width_ : 0.0;
    // The last run starting (extended) at or before the position is the only candidate.
    auto after =
        std::upper_bound(runs_.begin(), runs_.end(), position,
                         [&](double p, const DashRun& run) { return p < run.start - extension; });
    if (after == runs_.begin()) return false;
    return position <= std::prev(after)->end + extension;
}

void WideArc::draw_band() const {
    const Box& clip = plotter_.clip;
    const double reach = half_width_ + 1.0;
    const int64_t top = clamped_floor(cy_ - b_ - reach, clip.top, clip.bottom);
    const int64_t bottom = clamped_floor(cy_ + b_ + reach, clip.top - 1, clip.bottom - 1);
    for (int64_t y = top; y <= bottom; ++y) {
        const double dy = cy_ - static_cast<double>(y);
        const RowSpan span = span_of_row(dy);
        const int64_t left = clamped_floor(cx_ + span.low, clip.left, clip.right);
        const int64_t right = clamped_floor(cx_ + span.high, clip.left - 1, clip.right - 1);
        // The hole's columns are further than the pen reaches (with the pixel to spare).
        const bool has_hole = span.hole_low < span.hole_high;
        const int64_t hole_first =
            clamped_floor(cx_ + span.hole_low, clip.left - 1, clip.right) + 1;
        const int64_t hole_last = clamped_floor(cx_ + span.hole_high, clip.left - 1, clip.right);
        for (int64_t x = left; x <= right; ++x) {
            if (has_hole && x >= hole_first && x <= hole_last) {
                x = hole_last;
                continue;
            }
            const double dx = static_cast<double>(x) - cx_;
            const NearestPoint q = nearest_on_ellipse(a_, b_, dx, dy);
            if (q.distance > half_width_) continue;
            if (closed_ || covered(position_of(parameter_of(q.x, q.y)))) plotter_.plot(x, y);
        }
    }
}

void WideArc::draw_round_caps() const {
    for (const DashRun& run : runs_) {
        for (double position : {run.start, run.end}) {
            const double u = start_ + length_.offset_at(position);
            stamp_disc(plotter_, cx_ + a_ * std::cos(u), cy_ - b_ * std::sin(u), half_width_);
        }
    }
}

}  // namespace

void draw_wide_arc(const ArcGeometry& arc, const Pen& pen, const PenPlotter& plotter) {
    WideArc(arc, pen, plotter).draw();
}

}  // namespace host::gdi

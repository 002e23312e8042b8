// Wide arcs: a pixel is drawn when its centre lies within half the pen width of the ellipse and
// its nearest point on the ellipse lies on a drawn stretch of the arc (the arc itself, or one of
// its dashes). Ends are cut square to the curve; square caps lengthen each stretch by half the
// width and round caps add a disc at each end. The reference measures every pixel near the
// ellipse; the fast path finds each row's band edges and the ends of its drawn stretches by
// bisection and fills the pixels between them without measuring them.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "host/gdi/arc_length.h"
#include "host/gdi/arc_rasterisers.h"
#include "host/gdi/dash_pattern.h"
#include "host/gdi/disc_stamp.h"
#include "host/gdi/ellipse_distance.h"
#include "host/pixels/fast_paths.h"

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

// Where a pixel's nearest point on the ellipse lies along the arc, and whether it is drawn.
struct Sample {
    double parameter;
    double offset;      // of the parameter from the start, in [0, 2 pi)
    bool before_start;  // in the gap, nearer the start than the end
    double position;
    bool drawn;
};

class WideArc {
  public:
    WideArc(const ArcGeometry& arc, const Pen& pen, const PenPlotter& plotter);
    // Returns how many pixels it measured against the ellipse, which is where its time goes.
    uint64_t draw() const;

  private:
    double parameter_of(double x, double y) const { return std::atan2(y * a_, x * b_); }
    RowSpan span_of_row(double dy) const;
    Sample sample_at(double u) const;
    bool covered(double position) const;
    size_t run_index(double position) const;
    NearestPoint measure(int64_t x, double dy) const;
    bool in_band(int64_t x, double dy) const { return !(measure(x, dy).distance > half_width_); }
    void draw_row_by_pixel(int64_t y) const;
    void draw_row_by_spans(int64_t y) const;
    int64_t band_edge(int64_t inside, int64_t outside, double dy) const;
    void draw_band_part(int64_t y, double dy, int64_t left, int64_t right) const;
    void fill(int64_t y, int64_t left, int64_t right) const;
    Sample sample(int64_t x, double dy) const;
    bool same_stretch(const Sample& a, const Sample& b) const;
    void walk(int64_t y, double dy, int64_t x0, const Sample& s0, int64_t x1,
              const Sample& s1) const;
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
    mutable uint64_t measured_ = 0;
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

uint64_t WideArc::draw() const {
    const Box& clip = plotter_.clip;
    const double reach = half_width_ + 1.0;
    const int64_t top = clamped_floor(cy_ - b_ - reach, clip.top, clip.bottom);
    const int64_t bottom = clamped_floor(cy_ + b_ + reach, clip.top - 1, clip.bottom - 1);
    const bool fast = pixels::fast_paths_enabled();
    for (int64_t y = top; y <= bottom; ++y) {
        if (fast) {
            draw_row_by_spans(y);
        } else {
            draw_row_by_pixel(y);
        }
    }
    if (cap_ == Cap::round && !closed_) draw_round_caps();
    return measured_;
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

// Position along the arc of the ellipse point at parameter u; negative before the start.
Sample WideArc::sample_at(double u) const {
    const double offset = turn_offset(u - start_);
    const double along = length_.at(offset);
    Sample s{u, offset, false, along, false};
    if (offset > sweep_) {
        const double after_end = along - arc_length_;
        const double before_start = length_.full_turn() - along;
        s.before_start = !(after_end <= before_start);
        s.position = s.before_start ? -before_start : arc_length_ + after_end;
    }
    s.drawn = closed_ || covered(s.position);
    return s;
}

// How many runs start (extended) at or before the position.
size_t WideArc::run_index(double position) const {
    const double extension = cap_ == Cap::square ? half_width_ : 0.0;
    auto after =
        std::upper_bound(runs_.begin(), runs_.end(), position,
                         [&](double p, const DashRun& run) { return p < run.start - extension; });
    return static_cast<size_t>(after - runs_.begin());
}

bool WideArc::covered(double position) const {
    const double extension = cap_ == Cap::square ? half_width_ : 0.0;
    // The last run starting (extended) at or before the position is the only candidate.
    const size_t index = run_index(position);
    return index > 0 && position <= runs_[index - 1].end + extension;
}

NearestPoint WideArc::measure(int64_t x, double dy) const {
    ++measured_;
    return nearest_on_ellipse(a_, b_, static_cast<double>(x) - cx_, dy);
}

Sample WideArc::sample(int64_t x, double dy) const {
    const NearestPoint q = measure(x, dy);
    return sample_at(parameter_of(q.x, q.y));
}

void WideArc::draw_row_by_pixel(int64_t y) const {
    const Box& clip = plotter_.clip;
    const double dy = cy_ - static_cast<double>(y);
    const RowSpan span = span_of_row(dy);
    const int64_t left = clamped_floor(cx_ + span.low, clip.left, clip.right);
    const int64_t right = clamped_floor(cx_ + span.high, clip.left - 1, clip.right - 1);
    // The hole's columns are further than the pen reaches (with the pixel to spare).
    const bool has_hole = span.hole_low < span.hole_high;
    const int64_t hole_first = clamped_floor(cx_ + span.hole_low, clip.left - 1, clip.right) + 1;
    const int64_t hole_last = clamped_floor(cx_ + span.hole_high, clip.left - 1, clip.right);
    for (int64_t x = left; x <= right; ++x) {
        if (has_hole && x >= hole_first && x <= hole_last) {
            x = hole_last;
            continue;
        }
        const NearestPoint q = measure(x, dy);
        if (q.distance > half_width_) continue;
        if (closed_ || sample_at(parameter_of(q.x, q.y)).drawn) plotter_.plot(x, y);
    }
}

// The band on a row is the ellipse widened by half the pen (convex) less the ellipse narrowed by
// it (convex), both symmetric about the centre column: one run of columns, or two either side of
// a hole. A pixel where the row crosses the ellipse is within half a pixel of it, so in the band.
void WideArc::draw_row_by_spans(int64_t y) const {
    constexpr int64_t kFar = int64_t{1} << 40;
    const double dy = cy_ - static_cast<double>(y);
    const RowSpan span = span_of_row(dy);
    if (!(span.low <= span.high)) return;
    const int64_t outside_left = clamped_floor(cx_ + span.low, -kFar, kFar) - 1;
    const int64_t outside_right = clamped_floor(cx_ + span.high, -kFar, kFar) + 1;
    const int64_t centre = std::llround(cx_);
    if (b_ <= 0.0 || std::fabs(dy) > b_) {
        if (!in_band(centre, dy)) return;
        draw_band_part(y, dy, band_edge(centre, outside_left, dy),
                       band_edge(centre, outside_right, dy));
        return;
    }
    const double t = dy / b_;
    const double crossing = a_ * std::sqrt(std::max(0.0, 1.0 - t * t));
    const int64_t seed_left = std::llround(cx_ - crossing);
    const int64_t seed_right = std::llround(cx_ + crossing);
    if (!in_band(seed_left, dy) || !in_band(seed_right, dy)) return draw_row_by_pixel(y);
    const int64_t left = band_edge(seed_left, outside_left, dy);
    const int64_t right = band_edge(seed_right, outside_right, dy);
    if (in_band(centre, dy)) return draw_band_part(y, dy, left, right);
    draw_band_part(y, dy, left, band_edge(seed_left, centre, dy));
    draw_band_part(y, dy, band_edge(seed_right, centre, dy), right);
}

// The last column from inside towards outside that is still in the band.
int64_t WideArc::band_edge(int64_t inside, int64_t outside, double dy) const {
    while (inside - outside > 1 || outside - inside > 1) {
        const int64_t middle = inside + (outside - inside) / 2;
        if (in_band(middle, dy)) {
            inside = middle;
        } else {
            outside = middle;
        }
    }
    return inside;
}

void WideArc::draw_band_part(int64_t y, double dy, int64_t left, int64_t right) const {
    const Box& clip = plotter_.clip;
    left = std::max(left, clip.left);
    right = std::min(right, clip.right - 1);
    if (left > right) return;
    if (closed_) return fill(y, left, right);
    walk(y, dy, left, sample(left, dy), right, sample(right, dy));
}

void WideArc::fill(int64_t y, int64_t left, int64_t right) const {
    for (int64_t x = left; x <= right; ++x) plotter_.plot(x, y);
}

// Along a row the nearest point moves one way round the ellipse, so when both ends of a stretch
// of columns lie between the same two run ends, without the position jumping between them (at
// the start, or in the gap where it turns from after the end to before the start), so does every
// column in between.
bool WideArc::same_stretch(const Sample& a, const Sample& b) const {
    const bool wraps = std::fabs((b.offset - a.offset) - (b.parameter - a.parameter)) > 1e-6;
    return !wraps && a.before_start == b.before_start && a.drawn == b.drawn &&
           run_index(a.position) == run_index(b.position);
}

void WideArc::walk(int64_t y, double dy, int64_t x0, const Sample& s0, int64_t x1,
                   const Sample& s1) const {
    if (same_stretch(s0, s1)) {
        if (s0.drawn) fill(y, x0, x1);
        return;
    }
    if (x1 - x0 <= 1) {
        if (s0.drawn) plotter_.plot(x0, y);
        if (s1.drawn) plotter_.plot(x1, y);
        return;
    }
    const int64_t middle = x0 + (x1 - x0) / 2;
    const Sample s = sample(middle, dy);
    walk(y, dy, x0, s0, middle, s);
    walk(y, dy, middle, s, x1, s1);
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

uint64_t draw_wide_arc(const ArcGeometry& arc, const Pen& pen, const PenPlotter& plotter) {
    return WideArc(arc, pen, plotter).draw();
}

}  // namespace host::gdi

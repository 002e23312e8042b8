// Wide lines: a pixel is drawn when its centre lies within half the pen width of the line and
// its foot on the line falls on a drawn stretch (the segment, or one of its dashes). Flat caps
// cut the stretches square, square caps lengthen them by half the width, round caps add a disc
// at each end, which also rounds the joins of a figure.
#include <algorithm>
#include <cmath>
#include <limits>

#include "host/gdi/disc_stamp.h"
#include "host/gdi/line_stroke.h"

namespace host::gdi {
namespace {

constexpr double kUnbounded = std::numeric_limits<double>::infinity();

struct Interval {
    double low;
    double high;
};

// Values of x with low <= offset + slope * x <= high.
Interval solve(double offset, double slope, double low, double high) {
    if (std::fabs(slope) < 1e-12) {
        return offset >= low && offset <= high ? Interval{-kUnbounded, kUnbounded}
                                               : Interval{1.0, -1.0};
    }
    const double a = (low - offset) / slope;
    const double b = (high - offset) / slope;
    return {std::min(a, b), std::max(a, b)};
}

class WideSegment {
  public:
    WideSegment(DevicePoint a, DevicePoint b, const Pen& pen, const DashPattern& dashes,
                double position, const PenPlotter& plotter);
    void draw() const;
    size_t runs() const { return runs_.size(); }

  private:
    // How far along the line the clip reaches.
    Interval clip_positions() const;
    bool covered(double t) const;
    void draw_band() const;

    const PenPlotter& plotter_;
    double ax_, ay_, ux_, uy_, length_, half_width_, extension_;
    Cap cap_;
    std::vector<DashRun> runs_;  // along this segment, from a
};

WideSegment::WideSegment(DevicePoint a, DevicePoint b, const Pen& pen, const DashPattern& dashes,
                         double position, const PenPlotter& plotter)
    : plotter_(plotter),
      ax_(static_cast<double>(a.x)),
      ay_(static_cast<double>(a.y)),
      length_(std::hypot(static_cast<double>(b.x - a.x), static_cast<double>(b.y - a.y))),
      half_width_(pen.width / 2.0),
      extension_(pen.cap == Cap::square ? pen.width / 2.0 : 0.0),
      cap_(pen.cap) {
    ux_ = static_cast<double>(b.x - a.x) / length_;
    uy_ = static_cast<double>(b.y - a.y) / length_;
    const Interval seen = clip_positions();
    const double reach = half_width_ + 1.0;
    if (seen.low - reach > length_ || seen.high + reach < 0.0) return;
    // A pixel in the clip is nearer the nearest dash on either side than any further one, and
    // that dash lies within a period: further dashes, widened or capped, add nothing.
    const double margin = dashes.solid() ? reach : std::min(reach, dashes.period());
    const double from = std::max(0.0, std::clamp(seen.low, 0.0, length_) - margin);
    const double to = std::min(length_, std::clamp(seen.high, 0.0, length_) + margin);
    for (DashRun run : dashes.runs_between(position + from, position + to)) {
        run.start = std::max(0.0, run.start - position);
        run.end = std::min(length_, run.end - position);
        if (run.start <= run.end) runs_.push_back(run);
    }
}

Interval WideSegment::clip_positions() const {
    const Box& clip = plotter_.clip;
    double low = kUnbounded;
    double high = -kUnbounded;
    for (int64_t x : {clip.left - 1, clip.right}) {
        for (int64_t y : {clip.top - 1, clip.bottom}) {
            const double t =
                (static_cast<double>(x) - ax_) * ux_ + (static_cast<double>(y) - ay_) * uy_;
            low = std::min(low, t);
            high = std::max(high, t);
        }
    }
    return {low, high};
}

bool WideSegment::covered(double t) const {
    auto after = std::upper_bound(runs_.begin(), runs_.end(), t, [&](double p, const DashRun& run) {
        return p < run.start - extension_;
    });
    if (after == runs_.begin()) return false;
    return t <= std::prev(after)->end + extension_;
}

void WideSegment::draw_band() const {
    const Box& clip = plotter_.clip;
    const double reach = half_width_ + extension_ + 1.0;
    const double y_low = std::min(ay_, ay_ + uy_ * length_) - reach;
    const double y_high = std::max(ay_, ay_ + uy_ * length_) + reach;
    const int64_t top = clamped_floor(y_low, clip.top, clip.bottom);
    const int64_t bottom = clamped_floor(y_high, clip.top - 1, clip.bottom - 1);
    for (int64_t y = top; y <= bottom; ++y) {
        const double ry = static_cast<double>(y) - ay_;
        // Columns near the band (|ux ry - uy rx| <= w/2) and the stretch (0 <= t <= length).
        const Interval band = solve(ux_ * ry, -uy_, -half_width_, half_width_);
        const Interval along = solve(uy_ * ry, ux_, -extension_, length_ + extension_);
        const double low = std::max(band.low, along.low) + ax_;
        const double high = std::min(band.high, along.high) + ax_;
        if (!(low <= high)) continue;
        const int64_t left = clamped_floor(low - 1.0, clip.left, clip.right);
        const int64_t right = clamped_floor(high + 1.0, clip.left - 1, clip.right - 1);
        for (int64_t x = left; x <= right; ++x) {
            const double rx = static_cast<double>(x) - ax_;
            const double across = ux_ * ry - uy_ * rx;
            if (std::fabs(across) > half_width_) continue;
            if (covered(rx * ux_ + ry * uy_)) plotter_.plot(x, y);
        }
    }
}

void WideSegment::draw() const {
    draw_band();
    if (cap_ != Cap::round) return;
    for (const DashRun& run : runs_) {
        for (double t : {run.start, run.end}) {
            stamp_disc(plotter_, ax_ + ux_ * t, ay_ + uy_ * t, half_width_);
        }
    }
}

}  // namespace

size_t draw_wide_segment(DevicePoint a, DevicePoint b, const Pen& pen, const DashPattern& dashes,
                         double position, const PenPlotter& plotter) {
    if (a.x == b.x && a.y == b.y) return 0;
    const WideSegment segment(a, b, pen, dashes, position, plotter);
    segment.draw();
    return segment.runs();
}

}  // namespace host::gdi

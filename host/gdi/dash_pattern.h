// A pen's dashes laid along a line: alternating on and off lengths starting with on.
#pragma once

#include <cstdint>
#include <vector>

namespace host::gdi {

// A stretch of line that is drawn, from start to end (arc length in pixels).
struct DashRun {
    double start;
    double end;
};

class DashPattern {
  public:
    // lengths: on, off, on, ... in pixels; empty for a solid line.
    explicit DashPattern(const std::vector<uint32_t>& lengths);

    bool solid() const { return period_ == 0; }
    // The length of one round of the pattern; 0 for a solid line.
    double period() const { return static_cast<double>(period_); }
    // Whether the pixel at step position (counted from the line's start) is drawn.
    bool on_at(uint64_t position) const;
    // The drawn stretches of a line of the given length, in order.
    std::vector<DashRun> runs(double length) const;
    // The drawn stretches of an endless line that reach into [from, to], uncut.
    std::vector<DashRun> runs_between(double from, double to) const;

  private:
    std::vector<uint32_t> lengths_;
    uint64_t period_ = 0;
};

}  // namespace host::gdi

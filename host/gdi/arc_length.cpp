// Arc length by the midpoint rule on a table fine enough for a fraction of a pixel per step.
#include "host/gdi/arc_length.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace host::gdi {
namespace {

constexpr double kTurn = 2.0 * std::numbers::pi;
constexpr size_t kFewestSteps = 256;
constexpr size_t kMostSteps = size_t{1} << 18;

size_t steps_for(double a, double b) {
    const double perimeter_bound = kTurn * std::max(a, b);
    // About four steps per pixel of a perimeter bound (2 pi times the larger semi-axis), kept
    // between 256 and 2^18; a = 100 gives ceil(2513.3) = 2514.
    const double wanted = std::ceil(perimeter_bound * 4.0);
    return std::clamp(static_cast<size_t>(std::min(wanted, double(kMostSteps))), kFewestSteps,
                      kMostSteps);
}

}  // namespace

ArcLength::ArcLength(double a, double b, double start) {
    const size_t steps = steps_for(a, b);
    step_ = kTurn / static_cast<double>(steps);
    table_.resize(steps + 1);
    table_[0] = 0.0;
    for (size_t i = 0; i < steps; ++i) {
        // The speed along the ellipse is sampled at the middle of each step, and each entry adds
        // it times the step to the running length.
        const double u = start + (static_cast<double>(i) + 0.5) * step_;
        const double speed = std::hypot(a * std::sin(u), b * std::cos(u));
        table_[i + 1] = table_[i] + speed * step_;
    }
}

double ArcLength::at(double offset) const {
    // The offset is clamped to the table, then interpolated between neighbouring entries; i stops
    // at size - 2 so that i + 1 stays valid at offset 2 pi.
    const double index = std::clamp(offset / step_, 0.0, static_cast<double>(table_.size() - 1));
    const size_t i = std::min(static_cast<size_t>(index), table_.size() - 2);
    const double fraction = index - static_cast<double>(i);
    return table_[i] + (table_[i + 1] - table_[i]) * fraction;
}

double ArcLength::offset_at(double length) const {
    // Lengths outside [0, full turn] clamp to offsets 0 and 2 pi.
    if (length <= 0.0) return 0.0;
    if (length >= table_.back()) return static_cast<double>(table_.size() - 1) * step_;
    // upper_bound finds the first entry above the length, so i is the step that contains it; a
    // zero-length step gives fraction 0 instead of dividing by zero.
    const auto after = std::upper_bound(table_.begin(), table_.end(), length);
    const size_t i = static_cast<size_t>(after - table_.begin()) - 1;
    const double span = table_[i + 1] - table_[i];
    const double fraction = span > 0.0 ? (length - table_[i]) / span : 0.0;
    return (static_cast<double>(i) + fraction) * step_;
}

}  // namespace host::gdi

// Dash patterns, by pixel step for thin lines and by arc length for wide ones.
#include "host/gdi/dash_pattern.h"

#include <algorithm>
#include <cmath>

namespace host::gdi {

DashPattern::DashPattern(const std::vector<uint32_t>& lengths) : lengths_(lengths) {
    for (uint32_t length : lengths_) period_ += length;
}

bool DashPattern::on_at(uint64_t position) const {
    if (solid()) return true;
    uint64_t offset = position % period_;
    for (size_t i = 0; i < lengths_.size(); ++i) {
        if (offset < lengths_[i]) return i % 2 == 0;
        offset -= lengths_[i];
    }
    return false;
}

std::vector<DashRun> DashPattern::runs(double length) const {
    if (solid()) return {{0.0, length}};
    std::vector<DashRun> result;
    double position = 0.0;
    // Each round of the pattern moves on by the period, which is at least one pixel.
    for (size_t i = 0; position <= length; i = (i + 1) % lengths_.size()) {
        const double next = position + lengths_[i];
        if (i % 2 == 0) result.push_back({position, std::min(next, length)});
        position = next;
    }
    return result;
}

std::vector<DashRun> DashPattern::runs_between(double from, double to) const {
    if (solid()) return {{from, to}};
    std::vector<DashRun> result;
    const double period = static_cast<double>(period_);
    double position = std::floor(from / period) * period;
    for (size_t i = 0; position <= to; i = (i + 1) % lengths_.size()) {
        const double next = position + lengths_[i];
        if (i % 2 == 0 && next >= from) result.push_back({position, next});
        position = next;
    }
    return result;
}

}  // namespace host::gdi

// Source rows of a stretch. Equal extents map every destination pixel to one source pixel at a
// fixed offset, in any direction and any mode, so such rows are read in place.
#include "host/gdi/stretch_rows.h"

namespace host::gdi {
namespace {

bool unscaled(const StretchAxis& axis) {
    return axis.dst_extent == axis.src_extent;
}

// The destination run [low, high) met with the coordinates whose source lies inside
// [0, src_size): the map is monotonic, so they form one run.
void keep_inside(const StretchAxis& axis, int64_t src_size, int64_t& low, int64_t& high) {
    auto inside = [&](int64_t d) {
        const int64_t s = axis.source_of(d);
        return s >= 0 && s < src_size;
    };
    while (low < high && !inside(low)) ++low;
    while (high > low && !inside(high - 1)) --high;
}

}  // namespace

Box inside_source(const StretchAxis& x, const StretchAxis& y, const Surface& src, Box area) {
    if (area.empty()) return {};
    keep_inside(x, src.width, area.left, area.right);
    keep_inside(y, src.height, area.top, area.bottom);
    return area;
}

StretchRows::StretchRows(const Surface& src, const StretchAxis& x, const StretchAxis& y,
                         const Box& area, bool smooth)
    : src_(src), y_(y), area_(area), in_place_(unscaled(x) && unscaled(y)) {
    const int n = static_cast<int>(area.width());
    if (in_place_) {
        column_shift_ = x.source_of(area.left) - area.left;
        return;
    }
    row_.resize(static_cast<size_t>(n));
    if (smooth) {
        x_filter_.emplace(x, area.left, area.right, src.width);
        y_filter_.emplace(y, area.top, area.bottom, src.height);
        filter_ = std::make_unique<HalftoneRows>(*x_filter_, area.left, n);
        return;
    }
    columns_.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) columns_[static_cast<size_t>(i)] = x.source_of(area.left + i);
}

const uint32_t* StretchRows::row(int64_t y) {
    if (in_place_) return src_.row(y_.source_of(y)) + area_.left + column_shift_;
    if (filter_) {
        filter_->filter(src_, y_filter_->taps(y), row_.data());
        return row_.data();
    }
    const uint32_t* source_row = src_.row(y_.source_of(y));
    for (size_t i = 0; i < row_.size(); ++i) row_[i] = source_row[columns_[i]];
    return row_.data();
}

}  // namespace host::gdi

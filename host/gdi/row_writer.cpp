// Row writing with the brush pattern.
#include "host/gdi/row_writer.h"

#include "host/gdi/rop3.h"
#include "host/gdi/rop_rows.h"

namespace host::gdi {

RowWriter::RowWriter(uint8_t rop, const BrushPattern& pattern, int64_t left, int n)
    : rop_(rop),
      pattern_(pattern),
      left_(left),
      n_(n),
      uses_pattern_(rop_uses_pattern(rop)),
      solid_pattern_(pattern.is_solid()) {
    if (!uses_pattern_) return;
    pattern_words_.resize(static_cast<size_t>(n));
    pattern_mask_.resize(static_cast<size_t>(n));
    // A solid brush is the same on every row.
    if (solid_pattern_) pattern_.fill_row(left, 0, n, pattern_words_.data(), pattern_mask_.data());
    if (pattern_.has_gaps()) result_.resize(static_cast<size_t>(n));
}

void RowWriter::write(uint32_t* d, const uint32_t* s, int64_t y) {
    if (!uses_pattern_) return rop_row(rop_, d, s, nullptr, n_);
    if (!solid_pattern_)
        pattern_.fill_row(left_, y, n_, pattern_words_.data(), pattern_mask_.data());
    const uint32_t* p = pattern_words_.data();
    if (!pattern_.has_gaps()) return rop_row(rop_, d, s, p, n_);
    // Compute the whole row aside, then take it only where the hatch draws.
    uint32_t* result = result_.data();
    for (int i = 0; i < n_; ++i) result[i] = d[i];
    rop_row(rop_, result, s, p, n_);
    const uint32_t* mask = pattern_mask_.data();
    for (int i = 0; i < n_; ++i) d[i] = (result[i] & mask[i]) | (d[i] & ~mask[i]);
}

}  // namespace host::gdi

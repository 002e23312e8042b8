// Writes rows of a raster operation into a destination: supplies the pattern row and keeps the
// pixels that a transparent hatch leaves alone.
#pragma once

#include <cstdint>
#include <vector>

#include "host/gdi/brush_pattern.h"

namespace host::gdi {

class RowWriter {
  public:
    // Rows of n pixels starting at device column left.
    RowWriter(uint8_t rop, const BrushPattern& pattern, int64_t left, int n);
    // d = rop(P, s, d) for the row at device row y; s is null when the operation reads no source
    // and must not overlap d unless the operation is a plain source copy.
    void write(uint32_t* d, const uint32_t* s, int64_t y);

  private:
    const uint8_t rop_;
    const BrushPattern& pattern_;
    const int64_t left_;
    const int n_;
    const bool uses_pattern_;
    const bool solid_pattern_;
    std::vector<uint32_t> pattern_words_;
    std::vector<uint32_t> pattern_mask_;
    std::vector<uint32_t> result_;
};

}  // namespace host::gdi

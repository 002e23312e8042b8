// The source of a stretch row by row as the destination sees it: read in place when nothing
// scales, gathered by the nearest pixel, or filtered (HALFTONE).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "host/gdi/blit_request.h"
#include "host/gdi/halftone.h"
#include "host/gdi/halftone_rows.h"

namespace host::gdi {

// The part of area whose nearest source pixel lies inside src: only those are written, in
// every stretch mode.
Box inside_source(const StretchAxis& x, const StretchAxis& y, const Surface& src, Box area);

class StretchRows {
  public:
    // area: destination pixels inside the source (see inside_source), not empty.
    StretchRows(const Surface& src, const StretchAxis& x, const StretchAxis& y, const Box& area,
                bool smooth);
    // The area.width() source pixels of destination row y; valid until the next call.
    const uint32_t* row(int64_t y);

  private:
    const Surface src_;
    const StretchAxis y_;
    const Box area_;
    const bool in_place_;
    int64_t column_shift_ = 0;  // in place: source column = destination column + shift
    std::vector<int64_t> columns_;
    std::optional<FilterAxis> x_filter_;
    std::optional<FilterAxis> y_filter_;
    std::unique_ptr<HalftoneRows> filter_;
    std::vector<uint32_t> row_;
};

}  // namespace host::gdi

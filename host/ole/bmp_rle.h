// Run-length encoded BMP pixels (BI_RLE8, BI_RLE4): runs, literal runs and the escapes for end
// of line, end of picture and delta moves.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace host {

// Pictures of these formats may describe this many pixels for every byte of run data: a run of
// 255 pixels costs 2 bytes, and a delta or the end of the picture skips more; this is as far
// as a file is believed.
constexpr unsigned kRlePixelsPerByte = 1024;

// Decodes `data` (4 or 8 bits per pixel) into a zeroed width x height top-down surface, the
// stored rows being bottom-up. Pixels outside the picture are dropped, pixels never named stay
// 0, indexes past the palette give 0. False when the data ends inside a run or an escape.
bool decode_bmp_rle(std::span<const uint8_t> data, int bits, int width, int height,
                    const std::vector<uint32_t>& palette, uint32_t* pixels);

}  // namespace host

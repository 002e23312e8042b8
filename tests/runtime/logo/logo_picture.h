// The logo picture as the tests expect to see it: decoded straight with libjpeg, independent of
// the runtime's own loading path.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

#include "runtime/graphics.h"
#include "tests/support/picture.h"

namespace logotest {

// 0x00RRGGBB words.
inline testsupport::Picture decodedlogo() {
    jpeg_decompress_struct info = {};
    jpeg_error_mgr errors = {};
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, logodata(), logosize());
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    testsupport::Picture p{
        static_cast<int>(info.output_width), static_cast<int>(info.output_height), {}};
    std::vector<uint8_t> row(static_cast<size_t>(p.width) * 3);
    while (info.output_scanline < info.output_height) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_read_scanlines(&info, rows, 1);
        for (int x = 0; x < p.width; ++x)
            p.pixels.push_back((uint32_t{row[3 * x]} << 16) | (uint32_t{row[3 * x + 1]} << 8) |
                               row[3 * x + 2]);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return p;
}

}  // namespace logotest

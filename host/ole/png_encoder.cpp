// PNG through libpng: RGB, or RGBA when the rows carry opacity, written straight from the rows
// (libpng swaps to R, G, B and drops the unused fourth byte itself).
#include <vector>

#include <png.h>

#include "host/ole/picture_encoders.h"

namespace host {
namespace {

void write_bytes(png_structp png, png_bytep data, size_t count) {
    if (!static_cast<ByteSink*>(png_get_io_ptr(png))->write(data, count))
        png_error(png, "write failed");
}
void flush_nothing(png_structp) {}

[[noreturn]] void abandon(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
void ignore_warning(png_structp, png_const_charp) {}

// No object with a destructor lives in this frame: errors jump back into it.
bool encode(png_structp png, png_infop info, const EncoderRows& rows, png_bytep* row_pointers,
            ByteSink& sink) {
    if (setjmp(png_jmpbuf(png)) != 0) return false;
    png_set_write_fn(png, &sink, write_bytes, flush_nothing);
    png_set_compression_level(png, kPngCompressionLevel);
    png_set_IHDR(png, info, static_cast<png_uint_32>(rows.width),
                 static_cast<png_uint_32>(rows.height), 8,
                 rows.alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_set_bgr(png);
    if (!rows.alpha) png_set_filler(png, 0, PNG_FILLER_AFTER);
    png_write_image(png, row_pointers);
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

bool encode_png(const EncoderRows& rows, ByteSink& sink) {
    std::vector<png_bytep> row_pointers(static_cast<size_t>(rows.height));
    for (int y = 0; y < rows.height; ++y)
        row_pointers[static_cast<size_t>(y)] = const_cast<png_bytep>(rows.row(y));
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, abandon, ignore_warning);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    const bool encoded = info != nullptr && encode(png, info, rows, row_pointers.data(), sink);
    png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
    return encoded;
}

}  // namespace host

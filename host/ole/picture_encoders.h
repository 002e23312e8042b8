// The encoders behind GdipSaveImageToFile: PNG (libpng), BMP (our own) and JPEG (libjpeg-turbo),
// each writing 32-bit top-down rows of B, G, R, A bytes to a byte sink.
#pragma once

#include <cstddef>
#include <cstdint>

namespace host {

struct EncoderRows {
    int width;
    int height;
    ptrdiff_t stride;      // bytes from one row to the next below it
    const uint8_t* first;  // the top row
    bool alpha;            // the fourth byte is opacity; otherwise it is ignored
    const uint8_t* row(int y) const { return first + y * stride; }
};

class ByteSink {
  public:
    virtual bool write(const void* bytes, size_t count) = 0;

  protected:
    ~ByteSink() = default;
};

// The zlib level of our PNG files: the library's default balance of size and speed.
constexpr int kPngCompressionLevel = 6;

// Each false when the sink refused bytes or the library failed.
bool encode_png(const EncoderRows& rows, ByteSink& sink);
bool encode_bmp(const EncoderRows& rows, ByteSink& sink);
bool encode_jpeg(const EncoderRows& rows, int quality, ByteSink& sink);

}  // namespace host

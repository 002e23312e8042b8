// The picture decoders behind OleLoadPicture: JPEG, PNG, GIF (first frame) and BMP, each turning
// encoded bytes into a 32-bit top-down surface (0xAARRGGBB words) that the caller provides.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace host {

// Larger sides are refused before any pixel memory is taken. The fuzz build sets a smaller
// limit: the parsing is the same, and its inputs stay quick to run.
#ifndef ZOR_MAX_PICTURE_SIDE
#define ZOR_MAX_PICTURE_SIDE 16384
#endif
constexpr int kMaxPictureSide = ZOR_MAX_PICTURE_SIDE;

// Where a decoder puts its pixels. Asked at most once, after the header has been read and
// judged plausible; rows are top-down, `width` words each.
class PixelSink {
  public:
    // What the surface first holds: zeros, or anything, for a decoder that writes every pixel
    // before it reports success.
    enum class Start { zeros, anything };
    // A surface of width x height words, or null when none can be had.
    virtual uint32_t* surface(int width, int height, Start start) = 0;

  protected:
    ~PixelSink() = default;
};

// True when a picture of width x height may be decoded from `encoded` bytes: both sides within
// 1..kMaxPictureSide, and `decoded` bytes of raw data within what `encoded` bytes could hold at
// the format's best possible compression ratio. So a lying header never buys a large surface.
bool picture_size_justified(int64_t width, int64_t height, uint64_t decoded, size_t encoded,
                            unsigned best_ratio);

// Each decoder: false, and nothing more asked of the sink, for bytes that are not a complete
// picture of its format. The surface may have been filled partly when a late error is found.
bool decode_jpeg(std::span<const uint8_t> bytes, PixelSink& sink);
bool decode_png(std::span<const uint8_t> bytes, PixelSink& sink);
bool decode_gif(std::span<const uint8_t> bytes, PixelSink& sink);
bool decode_bmp(std::span<const uint8_t> bytes, PixelSink& sink);

// Picks the decoder by the format's signature.
bool decode_picture(std::span<const uint8_t> bytes, PixelSink& sink);

}  // namespace host

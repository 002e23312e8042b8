// PNG through libpng, every colour type expanded to B, G, R, A bytes; the picture's alpha (from
// its alpha channel or tRNS chunk) stays in the alpha byte, which is 0 in a picture without one,
// as in every other format. Interlaced pictures are combined in place.
#include <algorithm>
#include <cstring>

#include <png.h>

#include "host/ole/picture_decoders.h"

namespace host {
namespace {

// Deflate cannot compress better than about 1032 : 1.
constexpr unsigned kBestRatio = 1032;

struct Reader {
    std::span<const uint8_t> bytes;
    size_t position;
};

void read_bytes(png_structp png, png_bytep out, size_t count) {
    auto* reader = static_cast<Reader*>(png_get_io_ptr(png));
    if (count > reader->bytes.size() - reader->position) png_error(png, "truncated");
    std::memcpy(out, reader->bytes.data() + reader->position, count);
    reader->position += count;
}

[[noreturn]] void abandon(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
void ignore_warning(png_structp, png_const_charp) {}

// Text, profiles and the like are of no use here and only cost memory to inflate.
void skip_ancillary_text(png_structp png) {
    static const png_byte kSkipped[] = "iCCP\0iTXt\0sPLT\0tEXt\0zTXt\0eXIf";
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kSkipped, 6);
}

constexpr size_t kSignatureSize = 8;
constexpr size_t kChunkFraming = 12;  // length, type and checksum

uint32_t big_endian32(const uint8_t* at) {
    return (uint32_t{at[0]} << 24) | (uint32_t{at[1]} << 16) | (uint32_t{at[2]} << 8) | at[3];
}

// The bytes of compressed image data, that is of the IDAT chunks as far as the file holds
// them: only these describe pixels, so other chunks, however long, buy no larger surface.
uint64_t image_data_bytes(std::span<const uint8_t> bytes) {
    uint64_t total = 0;
    size_t at = kSignatureSize;
    while (at + kChunkFraming <= bytes.size()) {
        const uint64_t length = big_endian32(bytes.data() + at);
        const uint64_t held = std::min<uint64_t>(length, bytes.size() - at - kChunkFraming);
        if (std::memcmp(bytes.data() + at + 4, "IDAT", 4) == 0) total += held;
        if (held < length) break;
        at += kChunkFraming + length;
    }
    return total;
}

uint64_t raw_size(png_structp png, png_infop info) {
    const uint64_t bits_per_pixel =
        uint64_t{png_get_channels(png, info)} * png_get_bit_depth(png, info);
    const uint64_t row_bytes = (uint64_t{png_get_image_width(png, info)} * bits_per_pixel + 7) / 8;
    return uint64_t{png_get_image_height(png, info)} * (1 + row_bytes);
}

void request_bgra(png_structp png) {
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_bgr(png);
    png_set_filler(png, 0, PNG_FILLER_AFTER);
}

// No object with a destructor lives in this frame: errors jump back into it.
bool decode(png_structp png, png_infop info, Reader& reader, PixelSink& sink) {
    if (setjmp(png_jmpbuf(png)) != 0) return false;
    png_set_read_fn(png, &reader, read_bytes);
    png_set_user_limits(png, kMaxPictureSide, kMaxPictureSide);
    skip_ancillary_text(png);
    png_read_info(png, info);
    const uint32_t width = png_get_image_width(png, info);
    const uint32_t height = png_get_image_height(png, info);
    if (!picture_size_justified(width, height, raw_size(png, info), image_data_bytes(reader.bytes),
                                kBestRatio))
        return false;
    request_bgra(png);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != size_t{width} * 4) return false;
    uint32_t* pixels =
        sink.surface(static_cast<int>(width), static_cast<int>(height), PixelSink::Start::zeros);
    if (pixels == nullptr) return false;
    for (int pass = 0; pass < passes; ++pass)
        for (uint32_t y = 0; y < height; ++y)
            png_read_row(png, reinterpret_cast<png_bytep>(pixels + size_t{y} * width), nullptr);
    png_read_end(png, nullptr);
    return true;
}

}  // namespace

bool decode_png(std::span<const uint8_t> bytes, PixelSink& sink) {
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, abandon, ignore_warning);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    Reader reader = {bytes, 0};
    const bool decoded = info != nullptr && decode(png, info, reader, sink);
    png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr);
    return decoded;
}

}  // namespace host

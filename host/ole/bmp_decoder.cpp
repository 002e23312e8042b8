// Our own BMP reader: 1, 4, 8, 16, 24 and 32 bits per pixel, BI_RGB, BI_BITFIELDS (16 and 32
// bits, with an alpha mask from the V3 header on) and BI_RLE8 / BI_RLE4, rows stored bottom-up
// or top-down. Every read is checked against the buffer first.
#include <bit>
#include <vector>

#include "host/ole/bmp_rle.h"
#include "host/ole/picture_decoders.h"
#include "host/win32_types.h"

namespace host {
namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr size_t kInfoHeaderSize = 40;
constexpr size_t kMasksOffset = kFileHeaderSize + kInfoHeaderSize;  // inside or after the header
constexpr size_t kAlphaMaskOffset = kMasksOffset + 12;              // from the V3 header on
constexpr uint32_t kV3HeaderSize = 56;
constexpr uint32_t kBiRle8 = 1;
constexpr uint32_t kBiRle4 = 2;

// These little-endian reads do no bounds checks of their own. read_layout checks the buffer size
// before each field it reads.
uint32_t read32(std::span<const uint8_t> bytes, size_t at) {
    return uint32_t{bytes[at]} | (uint32_t{bytes[at + 1]} << 8) | (uint32_t{bytes[at + 2]} << 16) |
           (uint32_t{bytes[at + 3]} << 24);
}
uint16_t read16(std::span<const uint8_t> bytes, size_t at) {
    return static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

// One colour channel of a BI_BITFIELDS word, widened or narrowed to 8 bits.
struct Channel {
    uint32_t mask = 0;
    int shift = 0;
    int bits = 0;

    // shift is the position of the lowest mask bit, and bits is the span from there to the
    // highest. For example, mask 0x03E0 gives a shift of 5 and 5 bits.
    explicit Channel(uint32_t m) : mask(m) {
        if (m == 0) return;
        shift = std::countr_zero(m);
        bits = std::bit_width(m >> shift);
    }
    uint32_t extract(uint32_t word) const {
        if (bits == 0) return 0;
        const uint32_t value = (word & mask) >> shift;
        // Channels of 8 or more bits keep their top 8 bits. Narrower ones are scaled so their full
        // value maps to 255. For example, a 5-bit value of 31 gives 31*255/31 = 255, and 16 gives
        // 131.
        if (bits >= 8) return value >> (bits - 8);
        return value * 255u / ((1u << bits) - 1u);
    }
};

// Everything read_layout derives from the headers. stride is the byte length of one stored row,
// padded to a multiple of 4.
struct Layout {
    int width = 0;
    int height = 0;
    bool top_down = false;
    int bits = 0;
    uint32_t compression = BI_RGB;
    size_t pixel_offset = 0;
    uint64_t stride = 0;
    std::vector<uint32_t> palette;
    // Red, green, blue and alpha; 16 bits without masks are 5-5-5.
    uint32_t masks[4] = {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0};

    bool run_length() const { return compression == kBiRle8 || compression == kBiRle4; }
};

bool known_header_size(uint32_t size) {
    // A 52-byte header holds the three colour masks at kMasksOffset, and from 56 bytes on it also
    // holds the alpha mask at kAlphaMaskOffset.
    return size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
}

// Run-length compression allows only its own depth: 8 bits for BI_RLE8 and 4 bits for BI_RLE4.
bool supported_depth(int bits, uint32_t compression) {
    if (compression == BI_BITFIELDS) return bits == 16 || bits == 32;
    if (compression == kBiRle8) return bits == 8;
    if (compression == kBiRle4) return bits == 4;
    if (compression != BI_RGB) return false;
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

void read_masks(std::span<const uint8_t> bytes, uint32_t header_size, Layout& layout) {
    for (int i = 0; i < 3; ++i) layout.masks[i] = read32(bytes, kMasksOffset + 4 * i);
    if (header_size >= kV3HeaderSize) layout.masks[3] = read32(bytes, kAlphaMaskOffset);
}

// Uncompressed rows must all be there, byte for byte; run-length data may stand for more.
bool size_justified(const Layout& layout, size_t data_bytes) {
    if (layout.run_length())
        return picture_size_justified(layout.width, layout.height,
                                      uint64_t(layout.width) * uint64_t(layout.height), data_bytes,
                                      kRlePixelsPerByte);
    return picture_size_justified(layout.width, layout.height, layout.stride * layout.height,
                                  data_bytes, 1);
}

bool read_palette(std::span<const uint8_t> bytes, size_t at, uint32_t colours_used,
                  Layout& layout) {
    // A colours-used value of 0 means a full palette, for example 256 entries at 8 bits. A larger
    // count, or entries running past the buffer, fails.
    const uint32_t most = 1u << layout.bits;
    const uint32_t count = colours_used != 0 ? colours_used : most;
    if (count > most || at + size_t{count} * 4 > bytes.size()) return false;
    layout.palette.resize(count);
    for (uint32_t i = 0; i < count; ++i)
        layout.palette[i] = read32(bytes, at + 4 * i) & 0x00FFFFFFu;
    return true;
}

bool read_layout(std::span<const uint8_t> bytes, Layout& layout) {
    // 18 bytes are enough to read the header size at offset 14.
    if (bytes.size() < kFileHeaderSize + 4) return false;
    const uint32_t header_size = read32(bytes, kFileHeaderSize);
    // The smallest accepted header (40 bytes) ends at byte 54, so every fixed field read below, up
    // to colours-used at offset 46, lies inside the buffer.
    if (!known_header_size(header_size) || kFileHeaderSize + header_size > bytes.size())
        return false;
    const int32_t width = static_cast<int32_t>(read32(bytes, 18));
    const int32_t height = static_cast<int32_t>(read32(bytes, 22));
    const uint32_t compression = read32(bytes, 30);
    layout.bits = read16(bytes, 28);
    if (read16(bytes, 26) != 1 || !supported_depth(layout.bits, compression)) return false;
    // A negative height marks top-down rows. INT32_MIN is refused because negating it would
    // overflow.
    if (width < 1 || height == 0 || height == INT32_MIN) return false;
    layout.width = width;
    layout.height = height < 0 ? -height : height;
    layout.top_down = height < 0;
    layout.compression = compression;
    if (layout.run_length() && layout.top_down) return false;  // run-length rows go up only
    // 16-bit BI_RGB data is 5-5-5, which replaces the default 8-8-8 masks.
    if (layout.bits == 16 && compression == BI_RGB) {
        layout.masks[0] = 0x7C00u;
        layout.masks[1] = 0x03E0u;
        layout.masks[2] = 0x001Fu;
    }
    size_t after_header = kFileHeaderSize + header_size;
    if (compression == BI_BITFIELDS) {
        // With a 40-byte header the masks follow the header, so bytes 54 to 65 must be checked
        // here separately.
        if (kMasksOffset + 12 > bytes.size()) return false;
        read_masks(bytes, header_size, layout);
        if (header_size == kInfoHeaderSize) after_header += 12;
    }
    if (layout.bits <= 8 && !read_palette(bytes, after_header, read32(bytes, 46), layout))
        return false;
    layout.pixel_offset = read32(bytes, 10);
    // Rows are padded to 32 bits. For example, width 10 at 24 bits gives (240 + 31) / 32 * 4 = 32
    // bytes. The 64-bit product keeps a large width from overflowing.
    layout.stride = (uint64_t{static_cast<uint32_t>(layout.width)} * layout.bits + 31) / 32 * 4;
    // This check keeps the subtraction below from wrapping.
    if (layout.pixel_offset > bytes.size()) return false;
    return size_justified(layout, bytes.size() - layout.pixel_offset);
}

void convert_indexed(const uint8_t* row, const Layout& layout, uint32_t* out) {
    // Pixels fill each byte from the high bits down. At 4 bits there are 2 pixels per byte, so x =
    // 3 is slot 1, shifted by 8 - 4*2 = 0, which is the low nibble of byte 1.
    const int per_byte = 8 / layout.bits;
    const unsigned mask = (1u << layout.bits) - 1;
    for (int x = 0; x < layout.width; ++x) {
        const int slot = x % per_byte;
        const unsigned index = (row[x / per_byte] >> (8 - layout.bits * (slot + 1))) & mask;
        // An index past a short palette gives 0.
        out[x] = index < layout.palette.size() ? layout.palette[index] : 0;
    }
}

// Pixels are stored as blue, green, red and come out as 0x00RRGGBB.
void convert_24(const uint8_t* row, int width, uint32_t* out) {
    for (int x = 0; x < width; ++x, row += 3)
        out[x] = uint32_t{row[0]} | (uint32_t{row[1]} << 8) | (uint32_t{row[2]} << 16);
}

// 16 or 32 bits a pixel through the masks; alpha only where a mask names it.
void convert_masked(const uint8_t* row, const Layout& layout, uint32_t* out) {
    const Channel red(layout.masks[0]), green(layout.masks[1]), blue(layout.masks[2]),
        alpha(layout.masks[3]);
    // step is 2 or 4 bytes, so only the first two bytes of a 16-bit pixel are read.
    const int step = layout.bits / 8;
    for (int x = 0; x < layout.width; ++x, row += step) {
        uint32_t word = uint32_t{row[0]} | (uint32_t{row[1]} << 8);
        if (step == 4) word |= (uint32_t{row[2]} << 16) | (uint32_t{row[3]} << 24);
        // Output is 0xAARRGGBB. With no alpha mask the alpha channel has 0 bits, so extract
        // returns 0.
        out[x] = (alpha.extract(word) << 24) | (red.extract(word) << 16) |
                 (green.extract(word) << 8) | blue.extract(word);
    }
}

void convert_row(const uint8_t* row, const Layout& layout, uint32_t* out) {
    if (layout.bits <= 8)
        convert_indexed(row, layout, out);
    else if (layout.bits == 24)
        convert_24(row, layout.width, out);
    else
        convert_masked(row, layout, out);
}

}  // namespace

bool decode_bmp(std::span<const uint8_t> bytes, PixelSink& sink) {
    Layout layout;
    if (!read_layout(bytes, layout)) return false;
    // The surface starts zero-filled. It is then written row by row, or by decode_bmp_rle, whose
    // result decode_bmp returns as its own.
    uint32_t* pixels = sink.surface(layout.width, layout.height, PixelSink::Start::zeros);
    if (pixels == nullptr) return false;
    if (layout.run_length())
        return decode_bmp_rle(bytes.subspan(layout.pixel_offset), layout.bits, layout.width,
                              layout.height, layout.palette, pixels);
    for (int stored = 0; stored < layout.height; ++stored) {
        // Rows are read in stored order. Bottom-up files store the last image row first, so with a
        // height of 3, stored row 0 goes to y = 2.
        const int y = layout.top_down ? stored : layout.height - 1 - stored;
        // stride is 64-bit, so this offset is computed in 64 bits.
        const uint8_t* row = bytes.data() + layout.pixel_offset + stored * layout.stride;
        convert_row(row, layout, pixels + static_cast<size_t>(y) * layout.width);
    }
    return true;
}

}  // namespace host

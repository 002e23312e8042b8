// Our own BMP writer: 24 bits per pixel, or 32 with a BITMAPV4 header whose masks name the
// alpha byte when the rows carry opacity. Rows are stored bottom-up, as readers expect most.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "host/ole/picture_encoders.h"

namespace host {
namespace {

// Size of the file header, which carries the 'BM' tag, the file size, two reserved halves and the
// offset of the pixels.
constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kV4HeaderSize = 108;
constexpr uint32_t kBiRgb = 0;
constexpr uint32_t kBiBitfields = 3;
constexpr uint32_t kSrgbSpace = 0x73524742;  // 'sRGB'

// Little-endian, low byte first; put32 writes its low half first, so 0x00FF0000 comes out as 00 00
// FF 00.
void put16(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}
void put32(std::vector<uint8_t>& out, uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

// The size fields saturate at UINT32_MAX rather than wrap. For example, with stride 12 and height
// 2 the image is 24 bytes; the offset is 14 + 40 = 54, so the file size is 78.
std::vector<uint8_t> headers(const EncoderRows& rows, uint32_t stride) {
    const uint32_t info_size = rows.alpha ? kV4HeaderSize : kInfoHeaderSize;
    const uint32_t offset = kFileHeaderSize + info_size;
    const uint64_t image_size = uint64_t{stride} * static_cast<uint32_t>(rows.height);
    std::vector<uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    put32(out, static_cast<uint32_t>(std::min<uint64_t>(offset + image_size, UINT32_MAX)));
    put32(out, 0);
    put32(out, offset);
    put32(out, info_size);
    put32(out, static_cast<uint32_t>(rows.width));
    // A positive height marks the rows as stored bottom-up, which is why encode_bmp walks y
    // downwards.
    put32(out, static_cast<uint32_t>(rows.height));
    put16(out, 1);
    put16(out, rows.alpha ? 32 : 24);
    // BI_BITFIELDS makes readers take the four masks written below.
    put32(out, rows.alpha ? kBiBitfields : kBiRgb);
    put32(out, static_cast<uint32_t>(std::min<uint64_t>(image_size, UINT32_MAX)));
    put32(out, 3780);  // 96 dots per inch, in dots per metre
    put32(out, 3780);
    put32(out, 0);
    put32(out, 0);
    if (rows.alpha) {
        for (uint32_t mask : {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u}) put32(out, mask);
        put32(out, kSrgbSpace);
        // Zero-fills from the colour space tag up to 122 bytes.
        out.resize(kFileHeaderSize + kV4HeaderSize, 0);  // end points and gamma, unused for sRGB
    }
    return out;
}

// Keeps the first three bytes of each four-byte source pixel and drops the fourth.
void pack_24(const uint8_t* from, int width, uint8_t* to) {
    for (int x = 0; x < width; ++x, from += 4, to += 3) {
        to[0] = from[0];
        to[1] = from[1];
        to[2] = from[2];
    }
}

}  // namespace

bool encode_bmp(const EncoderRows& rows, ByteSink& sink) {
    const uint32_t row_bytes = static_cast<uint32_t>(rows.width) * (rows.alpha ? 4 : 3);
    // Each row is padded to a multiple of 4 bytes: width 5 at 24 bits is 15 bytes, so the stride
    // is 16.
    const uint32_t stride = (row_bytes + 3) / 4 * 4;
    const std::vector<uint8_t> head = headers(rows, stride);
    if (!sink.write(head.data(), head.size())) return false;
    // Zeroed once; each row overwrites only row_bytes, so the padding after them stays 0.
    std::vector<uint8_t> row(stride, 0);
    for (int y = rows.height - 1; y >= 0; --y) {
        if (rows.alpha)
            std::copy_n(rows.row(y), row_bytes, row.begin());
        else
            pack_24(rows.row(y), rows.width, row.data());
        // The first failed write stops the encode, and whatever was already written stays in the
        // sink.
        if (!sink.write(row.data(), row.size())) return false;
    }
    return true;
}

}  // namespace host

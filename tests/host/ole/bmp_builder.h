// BMP files built field by field, for layouts the fixture encoder does not write: run-length
// data and masked pixels given as raw bytes after any header and palette.
#pragma once

#include <cstdint>
#include <vector>

namespace fixtures {

using Bytes = std::vector<uint8_t>;

constexpr uint32_t kBiRgb = 0, kBiRle8 = 1, kBiRle4 = 2, kBiBitfields = 3;

inline void put16(Bytes& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
inline void put32(Bytes& b, uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

struct BmpHeader {
    int width;
    int height;
    int bits;
    uint32_t compression;
    std::vector<uint32_t> palette;  // 0x00RRGGBB
    std::vector<uint32_t> masks;    // red, green, blue and, with a V4 header, alpha
};

inline Bytes bmp(const BmpHeader& h, const Bytes& data) {
    const uint32_t info_size = h.masks.size() == 4 ? 108 : 40;
    const uint32_t trailing_masks = h.masks.size() == 3 ? 12 : 0;
    const uint32_t offset = 14 + info_size + trailing_masks + uint32_t(h.palette.size()) * 4;
    Bytes b = {'B', 'M'};
    put32(b, offset + uint32_t(data.size()));
    put32(b, 0);
    put32(b, offset);
    put32(b, info_size);
    put32(b, uint32_t(h.width));
    put32(b, uint32_t(h.height));
    put16(b, 1);
    put16(b, uint32_t(h.bits));
    put32(b, h.compression);
    put32(b, uint32_t(data.size()));
    for (int i = 0; i < 2; ++i) put32(b, 2835);
    put32(b, uint32_t(h.palette.size()));
    put32(b, 0);
    for (uint32_t m : h.masks) put32(b, m);
    b.resize(14 + info_size + trailing_masks, 0);
    for (uint32_t c : h.palette) put32(b, c);
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

}  // namespace fixtures

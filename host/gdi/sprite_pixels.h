// The pixel formulas of AlphaBlend and TransparentBlt, one word at a time: what the reference
// computes and what the fast rows must match to the bit.
#pragma once

#include <cstdint>

namespace host::gdi {

// x / 255 rounded to the nearest, for x up to 255 * 255.
inline uint32_t divide_255(uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// Without AC_SRC_ALPHA: every byte d = (s * k + d * (255 - k)) / 255, rounded.
inline uint32_t blend_constant(uint32_t s, uint32_t d, uint32_t k) {
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const uint32_t sc = (s >> shift) & 0xFFu;
        const uint32_t dc = (d >> shift) & 0xFFu;
        out |= divide_255(sc * k + dc * (255 - k)) << shift;
    }
    return out;
}

// AC_SRC_ALPHA over a premultiplied source: every byte of the source scaled by k (s' = s * k /
// 255, rounded; k = 255 keeps it), then d = s' + d * (255 - s'.alpha) / 255, rounded and held at
// 255 for a source that is not truly premultiplied (a colour byte above its alpha).
inline uint32_t blend_source_alpha(uint32_t s, uint32_t d, uint32_t k) {
    const uint32_t alpha = divide_255((s >> 24) * k);
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const uint32_t sc = divide_255(((s >> shift) & 0xFFu) * k);
        const uint32_t dc = (d >> shift) & 0xFFu;
        const uint32_t sum = sc + divide_255(dc * (255 - alpha));
        out |= (sum > 255 ? 255 : sum) << shift;
    }
    return out;
}

// TransparentBlt: a source pixel whose colour bytes are the key leaves the destination alone;
// any other is copied whole. key is 0x00RRGGBB, as the pixel words hold it.
inline uint32_t keyed_copy(uint32_t s, uint32_t d, uint32_t key) {
    return (s & 0x00FFFFFFu) == key ? d : s;
}

}  // namespace host::gdi

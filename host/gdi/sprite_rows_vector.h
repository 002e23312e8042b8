// The sprite rows written once over the vector width (16 or 32 bytes), in the compiler's vector
// types. Included only by the files compiled for one instruction set each; everything here has
// internal linkage. Blue and red sit in the 16-bit halves of (word & 0x00FF00FF), green and alpha
// in those of ((word >> 8) & 0x00FF00FF), so every product of a byte and a factor up to 255 fits.
#pragma once

#include <immintrin.h>

#include <cstring>

#include "host/gdi/sprite_pixels.h"
#include "host/gdi/sprite_rows.h"

namespace {

using namespace host::gdi;

template <int Bytes>
struct Lanes {
    typedef uint32_t Words __attribute__((vector_size(Bytes)));
    typedef uint16_t Halves __attribute__((vector_size(Bytes)));
    static constexpr int kCount = Bytes / 4;
};

template <class V>
[[gnu::always_inline]] inline V load(const uint32_t* from) {
    V v;
    std::memcpy(&v, from, sizeof v);
    return v;
}

template <class V>
[[gnu::always_inline]] inline void store(uint32_t* to, const V& v) {
    std::memcpy(to, &v, sizeof v);
}

// Whether every 32-bit lane of a comparison result is set.
template <int Bytes>
[[gnu::always_inline]] inline bool all(const typename Lanes<Bytes>::Words& mask) {
    if constexpr (Bytes == 16) {
        return _mm_movemask_epi8((__m128i)mask) == 0xFFFF;
    } else {
        return _mm256_movemask_epi8((__m256i)mask) == -1;
    }
}

// x / 255 rounded, for x up to 255 * 255: (x + 128) * 257 / 65536 is exactly divide_255's
// ((x + 128) + ((x + 128) >> 8)) >> 8, in one high product.
template <int Bytes>
[[gnu::always_inline]] inline typename Lanes<Bytes>::Halves divide_255_lanes(
    typename Lanes<Bytes>::Halves x) {
    using H = typename Lanes<Bytes>::Halves;
    x += 128;
    if constexpr (Bytes == 16) {
        return (H)_mm_mulhi_epu16((__m128i)x, _mm_set1_epi16(257));
    } else {
        return (H)_mm256_mulhi_epu16((__m256i)x, _mm256_set1_epi16(257));
    }
}

// Byte by byte a + b, held at 255.
template <int Bytes>
[[gnu::always_inline]] inline typename Lanes<Bytes>::Words add_bytes_held(
    const typename Lanes<Bytes>::Words& a, const typename Lanes<Bytes>::Words& b) {
    using W = typename Lanes<Bytes>::Words;
    if constexpr (Bytes == 16) {
        return (W)_mm_adds_epu8((__m128i)a, (__m128i)b);
    } else {
        return (W)_mm256_adds_epu8((__m256i)a, (__m256i)b);
    }
}

template <int Bytes, class Vector, class Scalar>
[[gnu::always_inline]] inline void rows(int n, Vector vector, Scalar scalar) {
    constexpr int kCount = Lanes<Bytes>::kCount;
    int i = 0;
    for (; i + kCount <= n; i += kCount) vector(i);
    for (; i < n; ++i) scalar(i);
}

template <int Bytes>
void constant_alpha_row(uint32_t* d, const uint32_t* s, int n, uint32_t k) {
    using W = typename Lanes<Bytes>::Words;
    using H = typename Lanes<Bytes>::Halves;
    const auto take = static_cast<uint16_t>(k);
    const auto keep = static_cast<uint16_t>(255 - k);
    rows<Bytes>(
        n,
        [&](int i) __attribute__((always_inline)) {
            const W sv = load<W>(s + i);
            const W dv = load<W>(d + i);
            const H br = divide_255_lanes<Bytes>((H)(sv & 0x00FF00FFu) * take +
                                                 (H)(dv & 0x00FF00FFu) * keep);
            const H ga = divide_255_lanes<Bytes>((H)((sv >> 8) & 0x00FF00FFu) * take +
                                                 (H)((dv >> 8) & 0x00FF00FFu) * keep);
            store(d + i, (W)br | ((W)ga << 8));
        },
        [&](int i) { d[i] = blend_constant(s[i], d[i], k); });
}

template <int Bytes>
void source_alpha_row(uint32_t* d, const uint32_t* s, int n, uint32_t k) {
    using W = typename Lanes<Bytes>::Words;
    using H = typename Lanes<Bytes>::Halves;
    const auto factor = static_cast<uint16_t>(k);
    rows<Bytes>(
        n,
        [&](int i) __attribute__((always_inline)) {
            W sv = load<W>(s + i);
            if (k == 255) {
                // Whole runs of opaque or empty sprite pixels are copied or skipped.
                if (all<Bytes>((W)(sv >= 0xFF000000u))) return store(d + i, sv);
                if (all<Bytes>((W)(sv == 0u))) return;
            } else {
                const H br = divide_255_lanes<Bytes>((H)(sv & 0x00FF00FFu) * factor);
                const H ga = divide_255_lanes<Bytes>((H)((sv >> 8) & 0x00FF00FFu) * factor);
                sv = (W)br | ((W)ga << 8);
            }
            const W alpha = sv >> 24;
            const H keep = (H)(0x00FF00FFu - (alpha | (alpha << 16)));
            const W dv = load<W>(d + i);
            const H br = divide_255_lanes<Bytes>((H)(dv & 0x00FF00FFu) * keep);
            const H ga = divide_255_lanes<Bytes>((H)((dv >> 8) & 0x00FF00FFu) * keep);
            store(d + i, add_bytes_held<Bytes>(sv, (W)br | ((W)ga << 8)));
        },
        [&](int i) { d[i] = blend_source_alpha(s[i], d[i], k); });
}

template <int Bytes>
void colour_key_row(uint32_t* d, const uint32_t* s, int n, uint32_t key) {
    using W = typename Lanes<Bytes>::Words;
    rows<Bytes>(
        n,
        [&](int i) __attribute__((always_inline)) {
            const W sv = load<W>(s + i);
            const W hit = (W)((sv & 0x00FFFFFFu) == key);
            if (all<Bytes>(~hit)) return store(d + i, sv);
            const W dv = load<W>(d + i);
            store(d + i, (dv & hit) | (sv & ~hit));
        },
        [&](int i) { d[i] = keyed_copy(s[i], d[i], key); });
}

template <int Bytes>
constexpr SpriteRows vector_sprite_rows() {
    return {constant_alpha_row<Bytes>, source_alpha_row<Bytes>, colour_key_row<Bytes>};
}

}  // namespace

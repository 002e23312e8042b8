// The SIMD pixel loops written once over the vector width (16, 32 or 64 bytes). Included only by
// the files compiled for one instruction set each: everything here has internal linkage, so no
// copy built for a wider set can stand in for another file's.
#pragma once

#include <immintrin.h>

#include <cstring>

#include "runtime/image/pixel_loops.h"

namespace {

// Bytes-wide vectors of pixel words, and the same bits seen as 16-bit halves.
template <int Bytes>
struct Lanes {
    typedef uint32_t Words __attribute__((vector_size(Bytes)));
    typedef uint16_t Halves __attribute__((vector_size(Bytes)));
    static constexpr size_t kCount = Bytes / 4;
};

template <class V>
[[gnu::always_inline]] inline void broadcast(V& v, uint32_t value) {
    for (size_t k = 0; k < sizeof v / sizeof value; ++k) v[k] = value;
}

template <class V>
[[gnu::always_inline]] inline void loadwords(V& v, const uint32_t* from) {
    std::memcpy(&v, from, sizeof v);
}

template <class V>
[[gnu::always_inline]] inline void storewords(uint32_t* to, const V& v) {
    std::memcpy(to, &v, sizeof v);
}

// The high half of each unsigned 16-bit product.
template <int Bytes>
[[gnu::always_inline]] inline void mulhigh(const typename Lanes<Bytes>::Halves& a,
                                           const typename Lanes<Bytes>::Halves& b,
                                           typename Lanes<Bytes>::Halves& out) {
    using H = typename Lanes<Bytes>::Halves;
    if constexpr (Bytes == 16) {
        out = (H)_mm_mulhi_epu16((__m128i)a, (__m128i)b);
    } else if constexpr (Bytes == 32) {
        out = (H)_mm256_mulhi_epu16((__m256i)a, (__m256i)b);
    } else {
        out = (H)_mm512_mulhi_epu16((__m512i)a, (__m512i)b);
    }
}

// floor(c * f / 256) for the bytes c of x: blue and red (moved to the high byte of their
// 16-bit halves, where the high product is that floor) into `low`, green (already in a high byte)
// into `high`; the alpha byte drops out of both. factor holds f in both halves of every word.
template <int Bytes>
[[gnu::always_inline]] inline void scalebytes(const typename Lanes<Bytes>::Words& x,
                                              const typename Lanes<Bytes>::Halves& factor,
                                              typename Lanes<Bytes>::Halves& low,
                                              typename Lanes<Bytes>::Halves& high) {
    using H = typename Lanes<Bytes>::Halves;
    mulhigh<Bytes>((H)x << 8, factor, low);
    mulhigh<Bytes>((H)(x & 0x0000FF00u), factor, high);
}

// Each colour byte: floor(d * keep / 256) + floor(s * take / 256), at most 255, so the two terms
// are added before they are put back in place; alpha byte 0.
template <int Bytes>
[[gnu::always_inline]] inline void blendlanes(const typename Lanes<Bytes>::Words& d,
                                              const typename Lanes<Bytes>::Words& s,
                                              const typename Lanes<Bytes>::Words& keep,
                                              const typename Lanes<Bytes>::Words& take,
                                              typename Lanes<Bytes>::Words& out) {
    using W = typename Lanes<Bytes>::Words;
    using H = typename Lanes<Bytes>::Halves;
    H d_low, d_high, s_low, s_high;
    scalebytes<Bytes>(d, (H)keep, d_low, d_high);
    scalebytes<Bytes>(s, (H)take, s_low, s_high);
    out = (W)((d_low + s_low) | ((d_high + s_high) << 8));
}

// Hands the words before the first vector-aligned destination word and those after the last
// whole vector to `words(start, count)`, and each aligned vector to `vector(start)`: aligned
// stores never split a cache line.
template <int Bytes, class Words, class Vector>
[[gnu::always_inline]] inline void runaligned(const uint32_t* dst, size_t count, Words words,
                                              Vector vector) {
    constexpr size_t n = Lanes<Bytes>::kCount;
    const size_t misaligned = reinterpret_cast<uintptr_t>(dst) % Bytes;
    size_t head = misaligned == 0 || misaligned % 4 != 0 ? 0 : (Bytes - misaligned) / 4;
    if (head > count) head = count;
    words(0, head);
    size_t i = head;
#pragma GCC unroll 4
    for (; i + n <= count; i += n) vector(i);
    words(i, count - i);
}

template <int Bytes>
void fillloop(uint32_t* words, size_t count, uint32_t value) {
    using W = typename Lanes<Bytes>::Words;
    // Four equal bytes (black, white, greys) are the library's memset.
    if (count > 0 && value == (value & 0xFFu) * 0x01010101u) {
        std::memset(words, static_cast<int>(value & 0xFFu), count * sizeof(uint32_t));
        return;
    }
    W v;
    broadcast(v, value);
    runaligned<Bytes>(
        words, count,
        [&](size_t start, size_t length) {
            referencepixelloops().fill(words + start, length, value);
        },
        [&](size_t i) __attribute__((always_inline)) { storewords(words + i, v); });
}

template <int Bytes>
void replaceloop(uint32_t* words, size_t count, uint32_t from, uint32_t to) {
    using W = typename Lanes<Bytes>::Words;
    W replacement;
    broadcast(replacement, to);
    runaligned<Bytes>(
        words, count,
        [&](size_t start, size_t length) {
            referencepixelloops().replace(words + start, length, from, to);
        },
        [&](size_t i) __attribute__((always_inline)) {
            W w;
            loadwords(w, words + i);
            const W hit = (W)(w == from);
            storewords(words + i, (w & ~hit) | (replacement & hit));
        });
}

template <int Bytes>
void blendconstantloop(uint32_t* dst, const uint32_t* src, size_t count, uint8_t alpha) {
    using W = typename Lanes<Bytes>::Words;
    W keep, take;
    broadcast(keep, (255u - alpha) * 0x00010001u);
    broadcast(take, (alpha + 1u) * 0x00010001u);
    runaligned<Bytes>(
        dst, count,
        [&](size_t start, size_t length) {
            referencepixelloops().blendconstant(dst + start, src + start, length, alpha);
        },
        [&](size_t i) __attribute__((always_inline)) {
            W d, s, out;
            loadwords(d, dst + i);
            loadwords(s, src + i);
            blendlanes<Bytes>(d, s, keep, take, out);
            storewords(dst + i, out);
        });
}

template <int Bytes>
void blendperpixelloop(uint32_t* dst, const uint32_t* src, const uint32_t* opacity, size_t count) {
    using W = typename Lanes<Bytes>::Words;
    runaligned<Bytes>(
        dst, count,
        [&](size_t start, size_t length) {
            referencepixelloops().blendperpixel(dst + start, src + start, opacity + start, length);
        },
        [&](size_t i) __attribute__((always_inline)) {
            W d, s, a, out;
            loadwords(d, dst + i);
            loadwords(s, src + i);
            loadwords(a, opacity + i);
            const W low = a & 0xFFu;
            const W both_halves = low | (low << 16);
            const W keep = 0x00FF00FFu - both_halves;
            const W take = both_halves + 0x00010001u;
            blendlanes<Bytes>(d, s, keep, take, out);
            const W unchanged = (W)(a == 0u);
            storewords(dst + i, (out & ~unchanged) | (d & unchanged));
        });
}

template <int Bytes>
constexpr PixelLoops vectorpixelloops() {
    return {fillloop<Bytes>, replaceloop<Bytes>, blendconstantloop<Bytes>,
            blendperpixelloop<Bytes>};
}

}  // namespace

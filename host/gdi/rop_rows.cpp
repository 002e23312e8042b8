// Row kernels of the raster operations, each written once for a single word and for four words
// at a time (the compiler's vector type: the same operators, bit for bit the same result as
// rop3_reference). Four-word steps make the loops SIMD without relying on the optimiser.
#include "host/gdi/rop_rows.h"

#include <algorithm>
#include <cstring>

namespace host::gdi {
namespace {

using Lanes = uint32_t __attribute__((vector_size(16)));
constexpr int kLanes = 4;

Lanes load(const uint32_t* words) {
    Lanes v;
    std::memcpy(&v, words, sizeof v);
    return v;
}

void store(uint32_t* words, Lanes v) {
    std::memcpy(words, &v, sizeof v);
}

// d = op(p, s, d) over n words; inputs the operation does not read are passed as zero.
template <bool kHasPattern, bool kHasSource, class Op>
void for_each_word(uint32_t* d, const uint32_t* s, const uint32_t* p, int n, Op op) {
    int i = 0;
    for (; i + kLanes <= n; i += kLanes) {
        const Lanes P = kHasPattern ? load(p + i) : Lanes{};
        const Lanes S = kHasSource ? load(s + i) : Lanes{};
        store(d + i, op(P, S, load(d + i)));
    }
    for (; i < n; ++i) d[i] = op(kHasPattern ? p[i] : 0u, kHasSource ? s[i] : 0u, d[i]);
}

template <class Op>
void with_source(uint32_t* d, const uint32_t* s, int n, Op op) {
    for_each_word<false, true>(d, s, nullptr, n, op);
}

template <class Op>
void with_pattern(uint32_t* d, const uint32_t* p, int n, Op op) {
    for_each_word<true, false>(d, nullptr, p, n, op);
}

template <class Op>
void with_pattern_and_source(uint32_t* d, const uint32_t* s, const uint32_t* p, int n, Op op) {
    for_each_word<true, true>(d, s, p, n, op);
}

// Any operation, as the sum of the minterms its index selects.
struct Minterms {
    explicit Minterms(uint8_t rop) {
        for (int k = 0; k < 8; ++k) m[k] = ((rop >> k) & 1) != 0 ? 0xFFFFFFFFu : 0u;
    }
    template <class W>
    W operator()(W P, W S, W D) const {
        const W nP = ~P, nS = ~S, nD = ~D;
        return (m[0] & nP & nS & nD) | (m[1] & nP & nS & D) | (m[2] & nP & S & nD) |
               (m[3] & nP & S & D) | (m[4] & P & nS & nD) | (m[5] & P & nS & D) |
               (m[6] & P & S & nD) | (m[7] & P & S & D);
    }
    uint32_t m[8];
};

void any_rop(uint8_t rop, uint32_t* d, const uint32_t* s, const uint32_t* p, int n) {
    const Minterms op(rop);
    if (p != nullptr && s != nullptr) return for_each_word<true, true>(d, s, p, n, op);
    if (p != nullptr) return for_each_word<true, false>(d, s, p, n, op);
    if (s != nullptr) return for_each_word<false, true>(d, s, p, n, op);
    for_each_word<false, false>(d, s, p, n, op);
}

}  // namespace

void rop_row(uint8_t rop, uint32_t* d, const uint32_t* s, const uint32_t* p, int n) {
    switch (rop) {
        case 0x00:  // BLACKNESS
            std::fill(d, d + n, 0u);
            return;
        case 0xFF:  // WHITENESS
            std::fill(d, d + n, 0xFFFFFFFFu);
            return;
        case 0xAA:  // D
            return;
        case 0xCC:  // SRCCOPY
            std::memmove(d, s, static_cast<size_t>(n) * sizeof(uint32_t));
            return;
        case 0xF0:  // PATCOPY
            std::memcpy(d, p, static_cast<size_t>(n) * sizeof(uint32_t));
            return;
        case 0x55:  // DSTINVERT
            for_each_word<false, false>(d, s, p, n, [](auto, auto, auto D) { return ~D; });
            return;
        case 0x33:  // NOTSRCCOPY
            with_source(d, s, n, [](auto, auto S, auto) { return ~S; });
            return;
        case 0x66:  // SRCINVERT
            with_source(d, s, n, [](auto, auto S, auto D) { return S ^ D; });
            return;
        case 0x88:  // SRCAND
            with_source(d, s, n, [](auto, auto S, auto D) { return S & D; });
            return;
        case 0xEE:  // SRCPAINT
            with_source(d, s, n, [](auto, auto S, auto D) { return S | D; });
            return;
        case 0x44:  // SRCERASE
            with_source(d, s, n, [](auto, auto S, auto D) { return S & ~D; });
            return;
        case 0x11:  // NOTSRCERASE
            with_source(d, s, n, [](auto, auto S, auto D) { return ~(S | D); });
            return;
        case 0xBB:  // MERGEPAINT
            with_source(d, s, n, [](auto, auto S, auto D) { return ~S | D; });
            return;
        case 0x5A:  // PATINVERT
            with_pattern(d, p, n, [](auto P, auto, auto D) { return P ^ D; });
            return;
        case 0xC0:  // MERGECOPY
            with_pattern_and_source(d, s, p, n, [](auto P, auto S, auto) { return P & S; });
            return;
        case 0xFB:  // PATPAINT
            with_pattern_and_source(d, s, p, n, [](auto P, auto S, auto D) { return P | ~S | D; });
            return;
        default:
            any_rop(rop, d, s, p, n);
            return;
    }
}

}  // namespace host::gdi

// The coverage blend with SSE2: most of a glyph's mask is empty or solid, so whole groups of
// four are skipped or stored; the rest divide by 255 exactly with the shift-and-add identity.
// Short row ends go pixel by pixel with the same identity on two channels per word. The whole
// file is compiled for SSE2, so it is only ever called on a processor that has it.
#include "host/gdi/text/coverage_blend.h"

#ifdef ZOR_X86
ZOR_TARGET_BEGIN("sse2")
#include <emmintrin.h>

#include <cstring>

namespace host::gdi::text {
namespace {

// Four pixels blended; coverage holds each pixel's coverage in all four of its 16-bit lanes of
// the low and high halves.
__m128i blend_four(__m128i pixels, __m128i colour_lo, __m128i colour_hi, __m128i cover_lo,
                   __m128i cover_hi) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(255);
    const __m128i half = _mm_set1_epi16(128);
    auto mix = [&](__m128i d, __m128i c, __m128i a) {
        __m128i v =
            _mm_add_epi16(_mm_mullo_epi16(c, a), _mm_mullo_epi16(d, _mm_sub_epi16(full, a)));
        v = _mm_add_epi16(v, half);
        return _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), 8);
    };
    const __m128i lo = mix(_mm_unpacklo_epi8(pixels, zero), colour_lo, cover_lo);
    const __m128i hi = mix(_mm_unpackhi_epi8(pixels, zero), colour_hi, cover_hi);
    return _mm_packus_epi16(lo, hi);
}

// Each of the four coverage bytes spread over its pixel's four 16-bit lanes.
void spread(uint32_t four, __m128i* lo, __m128i* hi) {
    const __m128i bytes = _mm_cvtsi32_si128(static_cast<int>(four));
    const __m128i words = _mm_unpacklo_epi8(bytes, _mm_setzero_si128());  // a0 a1 a2 a3
    const __m128i pairs = _mm_unpacklo_epi16(words, words);               // a0 a0 a1 a1 ...
    *lo = _mm_unpacklo_epi32(pairs, pairs);
    *hi = _mm_unpackhi_epi32(pairs, pairs);
}

// One pixel, two channels at a time in 16-bit slots, with the same exact division by 255.
uint32_t blend_one(uint32_t pixel, uint32_t a, uint32_t colour) {
    if (a == 0) return pixel;
    if (a == 255) return colour;
    auto mix = [a](uint32_t c, uint32_t d) {
        uint32_t v = c * a + d * (255 - a) + 0x00800080u;
        return ((v + ((v >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    };
    const uint32_t red_blue = mix(colour & 0x00FF00FFu, pixel & 0x00FF00FFu);
    const uint32_t alpha_green = mix((colour >> 8) & 0x00FF00FFu, (pixel >> 8) & 0x00FF00FFu);
    return red_blue | (alpha_green << 8);
}

// Four pixels at at under the four coverage bytes of four.
void blend_group(uint32_t* at, uint32_t four, __m128i solid, __m128i colour16) {
    if (four == 0) return;
    auto* group = reinterpret_cast<__m128i*>(at);
    if (four == 0xFFFFFFFFu) {
        _mm_storeu_si128(group, solid);
        return;
    }
    __m128i lo;
    __m128i hi;
    spread(four, &lo, &hi);
    _mm_storeu_si128(group, blend_four(_mm_loadu_si128(group), colour16, colour16, lo, hi));
}

}  // namespace

void blend_coverage_sse2(uint32_t* pixels, const uint8_t* coverage, int count, uint32_t colour) {
    const __m128i solid = _mm_set1_epi32(static_cast<int>(colour));
    const __m128i colour16 = _mm_unpacklo_epi8(solid, _mm_setzero_si128());
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        uint32_t four;
        std::memcpy(&four, coverage + i, 4);
        blend_group(pixels + i, four, solid, colour16);
    }
    // Glyph rows are often narrower than a group: the rest one pixel at a time.
    for (; i < count; ++i) pixels[i] = blend_one(pixels[i], coverage[i], colour);
}

}  // namespace host::gdi::text
ZOR_TARGET_END
#endif

// The HALFTONE passes on SSE2: four source columns at a time down, one pixel's four channels at
// a time across. The whole file is compiled for SSE2, so it is only ever called on a processor
// that has it (see halftone_pass_variants).
#include "host/gdi/halftone_rows.h"

#ifdef ZOR_X86
ZOR_TARGET_BEGIN("sse2")
#include <emmintrin.h>

namespace host::gdi {
namespace {

void sum_columns_sse2(const Surface& src, std::span<const FilterTap> y, int64_t first,
                      int64_t count, uint16_t* sums) {
    const __m128i zero = _mm_setzero_si128();
    int64_t c = 0;
    for (; c + 4 <= count; c += 4) {
        __m128i low = zero;
        __m128i high = zero;
        for (const FilterTap& t : y) {
            const __m128i w = _mm_set1_epi16(static_cast<short>(t.weight));
            const __m128i p =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(src.row(t.index) + first + c));
            low = _mm_add_epi16(low, _mm_mullo_epi16(_mm_unpacklo_epi8(p, zero), w));
            high = _mm_add_epi16(high, _mm_mullo_epi16(_mm_unpackhi_epi8(p, zero), w));
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(sums + c * 4), low);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(sums + c * 4 + 8), high);
    }
    halftone_pass_variants().reference().sum_columns(src, y, first + c, count - c, sums + c * 4);
}

void filter_across_sse2(const FilterAxis& x, int64_t left, int n, const uint16_t* sums,
                        uint32_t* out) {
    constexpr uint32_t kHalf = kFilterOne * kFilterOne / 2;
    for (int i = 0; i < n; ++i) {
        __m128i sum = _mm_setzero_si128();
        for (const FilterTap& t : x.taps(left + i)) {
            const __m128i w = _mm_set1_epi16(static_cast<short>(t.weight));
            const __m128i v = _mm_loadl_epi64(
                reinterpret_cast<const __m128i*>(sums + (t.index - x.src_low()) * 4));
            const __m128i words = _mm_unpacklo_epi16(_mm_mullo_epi16(v, w), _mm_mulhi_epu16(v, w));
            sum = _mm_add_epi32(sum, words);
        }
        sum = _mm_srli_epi32(_mm_add_epi32(sum, _mm_set1_epi32(kHalf)), 16);
        sum = _mm_packs_epi32(sum, sum);
        out[i] = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(sum, sum)));
    }
}

}  // namespace

const HalftonePasses& sse2_halftone_passes() {
    static constexpr HalftonePasses kPasses = {sum_columns_sse2, filter_across_sse2};
    return kPasses;
}

}  // namespace host::gdi
ZOR_TARGET_END
#endif

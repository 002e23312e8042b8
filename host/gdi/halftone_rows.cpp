// The vertical pass keeps each channel's weighted sum in 16 bits (at most 255 x 256), the
// horizontal pass widens to 32; SSE2 where the processor family always has it.
#include "host/gdi/halftone_rows.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace host::gdi {

HalftoneRows::HalftoneRows(const FilterAxis& x, int64_t left, int n) : x_(x), left_(left), n_(n) {
    const int64_t columns = x.src_high() > x.src_low() ? x.src_high() - x.src_low() : 0;
    sums_.assign(static_cast<size_t>(columns) * 4 + 8, 0);
}

void HalftoneRows::sum_columns(const Surface& src, std::span<const FilterTap> y) {
    const int64_t first = x_.src_low();
    const int64_t count = x_.src_high() - first;
    int64_t c = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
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
        _mm_storeu_si128(reinterpret_cast<__m128i*>(&sums_[static_cast<size_t>(c) * 4]), low);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(&sums_[static_cast<size_t>(c) * 4 + 8]), high);
    }
#endif
    for (; c < count; ++c) {
        for (int k = 0; k < 4; ++k) {
            uint32_t sum = 0;
            for (const FilterTap& t : y)
                sum += t.weight * ((src.row(t.index)[first + c] >> (8 * k)) & 0xFFu);
            sums_[static_cast<size_t>(c) * 4 + k] = static_cast<uint16_t>(sum);
        }
    }
}

void HalftoneRows::filter(const Surface& src, std::span<const FilterTap> y, uint32_t* out) {
    sum_columns(src, y);
    const int64_t first = x_.src_low();
    constexpr uint32_t kHalf = kFilterOne * kFilterOne / 2;
    for (int i = 0; i < n_; ++i) {
        const std::span<const FilterTap> taps = x_.taps(left_ + i);
#ifdef __SSE2__
        __m128i sum = _mm_setzero_si128();
        for (const FilterTap& t : taps) {
            const __m128i w = _mm_set1_epi16(static_cast<short>(t.weight));
            const __m128i v = _mm_loadl_epi64(
                reinterpret_cast<const __m128i*>(&sums_[static_cast<size_t>(t.index - first) * 4]));
            const __m128i words = _mm_unpacklo_epi16(_mm_mullo_epi16(v, w), _mm_mulhi_epu16(v, w));
            sum = _mm_add_epi32(sum, words);
        }
        sum = _mm_srli_epi32(_mm_add_epi32(sum, _mm_set1_epi32(kHalf)), 16);
        sum = _mm_packs_epi32(sum, sum);
        out[i] = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(sum, sum)));
#else
        uint32_t pixel = 0;
        for (int k = 0; k < 4; ++k) {
            uint32_t sum = 0;
            for (const FilterTap& t : taps)
                sum += t.weight * sums_[static_cast<size_t>(t.index - first) * 4 + k];
            pixel |= ((sum + kHalf) >> 16) << (8 * k);
        }
        out[i] = pixel;
#endif
    }
}

}  // namespace host::gdi

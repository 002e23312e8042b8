// The portable HALFTONE passes, one channel at a time, and the rows that run the widest passes.
#include "host/gdi/halftone_rows.h"

namespace host::gdi {
namespace {

// For each source column c in [0, count) and each channel k, the y taps' weights times that
// channel's byte are summed down the column. The y weights add up to kFilterOne, so a sum is at
// most 255 x 256 = 65280 and fits in 16 bits.
void sum_columns_portable(const Surface& src, std::span<const FilterTap> y, int64_t first,
                          int64_t count, uint16_t* sums) {
    for (int64_t c = 0; c < count; ++c) {
        for (int k = 0; k < 4; ++k) {
            uint32_t sum = 0;
            for (const FilterTap& t : y)
                sum += t.weight * ((src.row(t.index)[first + c] >> (8 * k)) & 0xFFu);
            sums[c * 4 + k] = static_cast<uint16_t>(sum);
        }
    }
}

void filter_across_portable(const FilterAxis& x, int64_t left, int n, const uint16_t* sums,
                            uint32_t* out) {
    // A column sum is already scaled by 256, and the x weights scale it by 256 again, so a pixel's
    // channel comes out times 65536. Adding half of that before the 16-bit shift rounds to the
    // nearest. For example, 100 x 65536 + 32768 gives 100 after the shift.
    constexpr uint32_t kHalf = kFilterOne * kFilterOne / 2;
    for (int i = 0; i < n; ++i) {
        uint32_t pixel = 0;
        for (int k = 0; k < 4; ++k) {
            uint32_t sum = 0;
            for (const FilterTap& t : x.taps(left + i))
                sum += t.weight * sums[(t.index - x.src_low()) * 4 + k];
            pixel |= ((sum + kHalf) >> 16) << (8 * k);
        }
        out[i] = pixel;
    }
}

}  // namespace

// The variant table is built once. The portable entry comes first.
const pixels::Variants<HalftonePasses>& halftone_pass_variants() {
    using pixels::InstructionSet;
    static const pixels::Variants<HalftonePasses> variants{
        {InstructionSet::portable, {sum_columns_portable, filter_across_portable}},
#ifdef ZOR_X86
        {InstructionSet::sse2, sse2_halftone_passes()},
#endif
    };
    return variants;
}

HalftoneRows::HalftoneRows(const FilterAxis& x, int64_t left, int n)
    : passes_(halftone_pass_variants().widest()), x_(x), left_(left), n_(n) {
    // A FilterAxis with no taps keeps src_low at INT64_MAX and src_high at INT64_MIN, so that case
    // gives zero columns rather than a negative count.
    const int64_t columns = x.src_high() > x.src_low() ? x.src_high() - x.src_low() : 0;
    sums_.assign(static_cast<size_t>(columns) * 4 + 8, 0);
}

// sums_ is overwritten on each call, so this runs once per destination row with that row's
// vertical taps.
void HalftoneRows::filter(const Surface& src, std::span<const FilterTap> y, uint32_t* out) {
    passes_.sum_columns(src, y, x_.src_low(), x_.src_high() - x_.src_low(), sums_.data());
    passes_.filter_across(x_, left_, n_, sums_.data(), out);
}

}  // namespace host::gdi

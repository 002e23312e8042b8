// Every variant of the HALFTONE passes this processor runs against filtered_pixel, on random
// sources shrunk and grown to sizes that leave column groups partly filled.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "host/gdi/halftone.h"
#include "host/gdi/halftone_rows.h"
#include "tests/support/random_image.h"

namespace {

using host::gdi::FilterAxis;
using host::gdi::StretchAxis;

// One case of the pass check: the source is scaled straight to the destination, so each row mixes
// shrinking or growing per axis; 64 to 64 keeps a width unchanged and 3 to 1 collapses it to one
// column.
struct Sizes {
    int src_width, src_height, dst_width, dst_height;
};

TEST(HalftonePassVariants, EachVariantMatchesTheFilteredPixels) {
    const Sizes cases[] = {{1, 1, 3, 2},   {2, 2, 7, 5},   {5, 3, 2, 1},    {9, 7, 4, 3},
                           {17, 4, 5, 9},  {33, 9, 11, 4}, {40, 30, 13, 7}, {6, 6, 31, 3},
                           {64, 2, 64, 2}, {3, 50, 1, 9}};
    // A fixed seed makes a failing case reproduce on every run; one generator feeds all variants,
    // so each variant gets different random pixels.
    std::mt19937 random(23);
    for (const auto& variant : host::gdi::halftone_pass_variants().available()) {
        for (const Sizes& s : cases) {
            std::vector<uint32_t> pixels =
                testsupport::random_pixels(random, static_cast<size_t>(s.src_width) * s.src_height);
            const host::gdi::Surface src{pixels.data(), s.src_width, s.src_width, s.src_height};
            // Each axis maps the whole destination span onto the whole source span, with no offset
            // on either side.
            const StretchAxis x_axis{0, s.dst_width, 0, s.src_width};
            const StretchAxis y_axis{0, s.dst_height, 0, s.src_height};
            const FilterAxis x(x_axis, 0, s.dst_width, s.src_width);
            const FilterAxis y(y_axis, 0, s.dst_height, s.src_height);
            // The x taps reach from src_low up to, but not including, src_high; sum_columns fills
            // four 16-bit entries for each of those columns.
            const int64_t columns = x.src_high() - x.src_low();
            // Exactly the sums' size, so a pass that reads or writes past them shows in a
            // sanitizer build.
            std::vector<uint16_t> sums(static_cast<size_t>(columns) * 4);
            std::vector<uint32_t> out(static_cast<size_t>(s.dst_width));
            // Per destination row, sum_columns must run first: it gathers the row's vertical taps
            // into sums, and filter_across then reads only those sums to make the row's pixels.
            for (int row = 0; row < s.dst_height; ++row) {
                variant.operation.sum_columns(src, y.taps(row), x.src_low(), columns, sums.data());
                variant.operation.filter_across(x, 0, s.dst_width, sums.data(), out.data());
                for (int i = 0; i < s.dst_width; ++i) {
                    // The reference takes the same x and y taps straight from the source, so any
                    // difference lies in the two passes; ASSERT stops at the first wrong pixel to
                    // keep the output short.
                    ASSERT_EQ(out[i], host::gdi::filtered_pixel(src, x.taps(i), y.taps(row)))
                        << host::pixels::name_of(variant.set) << ", " << s.src_width << "x"
                        << s.src_height << " to " << s.dst_width << "x" << s.dst_height
                        << ", pixel " << i << "," << row;
                }
            }
        }
    }
}

}  // namespace

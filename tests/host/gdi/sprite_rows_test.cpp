// Every variant of the sprite rows this processor runs against the formulas of sprite_pixels.h,
// on random words at lengths that reach each vector width and its scalar tail.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "host/gdi/sprite_pixels.h"
#include "host/gdi/sprite_rows.h"
#include "tests/support/random_image.h"

namespace {

using host::gdi::SpriteRows;
using Row = void (*)(uint32_t*, const uint32_t*, int, uint32_t);
using Formula = uint32_t (*)(uint32_t, uint32_t, uint32_t);

struct Operation {
    const char* name;
    Row SpriteRows::*row;
    Formula formula;
};

const Operation kOperations[] = {
    {"constant alpha", &SpriteRows::constant_alpha, host::gdi::blend_constant},
    {"source alpha", &SpriteRows::source_alpha, host::gdi::blend_source_alpha},
    {"colour key", &SpriteRows::colour_key, host::gdi::keyed_copy},
};

// The row's factor: a constant alpha, or a key taken from the source now and then so that it
// matches some words.
uint32_t factor_for(const Operation& op, const std::vector<uint32_t>& src, std::mt19937& random) {
    if (op.formula != host::gdi::keyed_copy) return testsupport::random_byte(random);
    if (!src.empty() && random() % 2 == 0) return src[random() % src.size()] & 0x00FFFFFFu;
    return testsupport::random_pixel(random) & 0x00FFFFFFu;
}

TEST(SpriteRowVariants, EachVariantMatchesTheFormulasOnRandomWords) {
    const auto& variants = host::gdi::sprite_row_variants().available();
    ASSERT_EQ(variants.front().set, host::pixels::InstructionSet::portable);
    std::mt19937 random(19);
    for (const auto& variant : variants) {
        for (const Operation& op : kOperations) {
            for (int length = 0; length < 80; length += 1 + length / 10) {
                for (int round = 0; round < 8; ++round) {
                    const std::vector<uint32_t> src = testsupport::random_pixels(random, length);
                    const std::vector<uint32_t> dst = testsupport::random_pixels(random, length);
                    const uint32_t factor = factor_for(op, src, random);
                    std::vector<uint32_t> out = dst;
                    (variant.operation.*op.row)(out.data(), src.data(), length, factor);
                    for (int i = 0; i < length; ++i) {
                        ASSERT_EQ(out[i], op.formula(src[i], dst[i], factor))
                            << host::pixels::name_of(variant.set) << ", " << op.name << ", length "
                            << length << ", word " << i << ", factor " << factor;
                    }
                }
            }
        }
    }
}

}  // namespace

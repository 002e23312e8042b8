// The coverage blend: exact at no and full coverage, and every variant this processor runs
// equal to the reference for every coverage and length.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "host/gdi/text/coverage_blend.h"
#include "tests/support/random_image.h"

namespace {

// Taken from the same variant table the second test walks, so each variant is compared with this
// one.
const host::gdi::text::CoverageBlend blend_coverage_reference =
    host::gdi::text::coverage_blend_variants().reference();

TEST(CoverageBlend, NoCoverageKeepsThePixelAndFullCoverageWritesTheColour) {
    std::vector<uint32_t> pixels = {0x12345678, 0x9ABCDEF0, 0x00000000, 0xFFFFFFFF, 0x80808080};
    const std::vector<uint8_t> coverage = {0, 255, 0, 255, 128};
    // Coverage 0 keeps a pixel and 255 writes the colour word whole, alpha byte included, so pixel
    // 1 loses its 0x9A alpha.
    blend_coverage_reference(pixels.data(), coverage.data(), 5, 0x00FF00FF);
    EXPECT_EQ(pixels[0], 0x12345678u);
    EXPECT_EQ(pixels[1], 0x00FF00FFu);
    EXPECT_EQ(pixels[2], 0x00000000u);
    EXPECT_EQ(pixels[3], 0x00FF00FFu);
    // Half way, rounded: (0xFF * 128 + 0x80 * 127) / 255 = 0xC0, (0x80 * 127) / 255 = 0x40.
    EXPECT_EQ(pixels[4], 0x40C040C0u);
}

TEST(CoverageBlendVariants, EachVariantEqualsTheReferenceForEveryCoverageAndLength) {
    std::mt19937 random(3);
    for (const auto& variant : host::gdi::text::coverage_blend_variants().available()) {
        const char* name = host::pixels::name_of(variant.set);
        // Every length from 0 to 69 is tried with four fixed colours and a random one, over random
        // pixels and coverage.
        for (int count = 0; count < 70; ++count) {
            for (uint32_t colour : {0x00000000u, 0xFFFFFFFFu, 0x80FF2001u, 0x12345678u,
                                    testsupport::random_pixel(random)}) {
                std::vector<uint32_t> a = testsupport::random_pixels(random, count);
                const std::vector<uint8_t> coverage = testsupport::random_bytes(random, count);
                // The two copies start equal, so any difference comes from the variant.
                std::vector<uint32_t> b = a;
                blend_coverage_reference(a.data(), coverage.data(), count, colour);
                variant.operation(b.data(), coverage.data(), count, colour);
                ASSERT_EQ(a, b) << name << ", length " << count;
            }
        }
        // Every coverage over every channel value.
        std::vector<uint32_t> a(256 * 256);
        std::vector<uint8_t> coverage(a.size());
        for (size_t i = 0; i < a.size(); ++i) {
            a[i] = static_cast<uint32_t>(i & 0xFF) * 0x01010101u;
            coverage[i] = static_cast<uint8_t>(i >> 8);
        }
        std::vector<uint32_t> b = a;
        const int count = static_cast<int>(a.size());
        blend_coverage_reference(a.data(), coverage.data(), count, 0xFF7F0100u);
        variant.operation(b.data(), coverage.data(), count, 0xFF7F0100u);
        EXPECT_EQ(a, b) << name;
    }
}

}  // namespace

// The test support's pictures: a PNG file gives back what was written, the comparison finds a
// difference that the tolerance does not allow, and only that, and leaves pictures of it; ink
// boxes and random images.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>

#include "tests/support/ink_box.h"
#include "tests/support/pixel_compare.h"
#include "tests/support/png_file.h"
#include "tests/support/random_image.h"

namespace {

using testsupport::Picture;
using testsupport::Tolerance;

// This gives a 7 x 5 picture in which word i is 0x010203 times 7i. Each product stays below
// 0x01000000, so every top byte is 0 and all 35 words are distinct. From pixel 13 on, the blue
// total is above 255 and carries into green.
Picture gradient() {
    Picture p;
    p.width = 7;
    p.height = 5;
    for (int i = 0; i < 35; ++i) p.pixels.push_back(0x010203u * static_cast<uint32_t>(i * 7));
    return p;
}

// Because gradient's top bytes are zero, the equality below does not depend on whether a file
// keeps an alpha byte.
TEST(Pictures, FileGivesBackWhatWasWritten) {
    Picture written = gradient();
    std::string path = testing::TempDir() + "pictures_check.png";
    ASSERT_EQ(testsupport::write_png(path, written), "");
    Picture read;
    ASSERT_EQ(testsupport::read_png(path, &read), "");
    EXPECT_EQ(read.width, 7);
    EXPECT_EQ(read.height, 5);
    EXPECT_EQ(read.pixels, written.pixels);
    std::remove(path.c_str());
}

TEST(Pictures, MissingFileIsReported) {
    Picture read;
    // The path is under TempDir and is never created, so the read has to fail.
    EXPECT_NE(testsupport::read_png(testing::TempDir() + "no_such_picture.png", &read), "");
}

// Each case adds `by` to the green byte of `changed` pixels in a row, starting at index 10, and
// compares the result under `tolerance`, where the second field is the share of pixels.
struct CompareCase {
    const char* name;
    int changed;  // pixels changed
    int by;       // in the green channel
    Tolerance tolerance;
    bool matches;
};

class Compare : public testing::TestWithParam<CompareCase> {};

TEST_P(Compare, AllowsOnlyWhatTheToleranceAllows) {
    Picture expected = gradient();
    Picture seen = expected;
    // The green bytes at indices 10 to 13 are 140, 154, 168 and 183, and the largest `by` is 9.
    // The sum never carries into red, so each changed pixel differs by exactly `by` in one
    // channel.
    for (int i = 0; i < GetParam().changed; ++i) seen.pixels[10 + i] += GetParam().by << 8;
    std::string difference = testsupport::picture_difference(expected, seen, GetParam().tolerance);
    EXPECT_EQ(difference.empty(), GetParam().matches) << difference;
}

// "WithinTheChannelTolerance" and "PastTheChannelTolerance" show that a change equal to the
// channel tolerance passes and one above it fails. With 35 pixels and a share of 0.1, three
// changed pixels pass and four do not.
const CompareCase kCompareCases[] = {
    {"Same", 0, 0, {}, true},
    {"OneLevelOffIsADifference", 1, 1, {}, false},
    {"WithinTheChannelTolerance", 3, 4, {4, 0.0}, true},
    {"PastTheChannelTolerance", 1, 5, {4, 0.0}, false},
    {"WithinTheShareOfPixels", 3, 9, {0, 0.1}, true},
    {"PastTheShareOfPixels", 4, 9, {0, 0.1}, false},
};

// The lambda names each instantiated test after its case's `name` field.
INSTANTIATE_TEST_SUITE_P(Cases, Compare, testing::ValuesIn(kCompareCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Index 3 * 7 + 2 is column 2 of row 3, the only pixel changed, so the message must report one
// pixel there.
TEST(Pictures, DifferenceNamesTheFirstPixel) {
    Picture expected = gradient();
    Picture seen = expected;
    seen.pixels[3 * 7 + 2] = 0xFF0000;
    std::string difference = testsupport::picture_difference(expected, seen);
    EXPECT_NE(difference.find("1 pixels differ, the first at (2, 3)"), std::string::npos)
        << difference;
}

// Only the top byte of pixel 4 changes, so a reported difference means the comparison looks at all
// four bytes.
TEST(Pictures, AlphaAloneIsADifference) {
    Picture expected = gradient();
    Picture seen = expected;
    seen.pixels[4] |= 0xFF000000u;
    EXPECT_NE(testsupport::picture_difference(expected, seen), "");
}

// A 5 x 7 picture has the same 35 pixels as a 7 x 5 one. Even a tolerance that lets every pixel
// differ must not hide the change of size.
TEST(Pictures, OtherSizeIsADifference) {
    Picture expected = gradient();
    Picture seen = expected;
    seen.width = 5;
    seen.height = 7;
    EXPECT_NE(testsupport::picture_difference(expected, seen, {0, 1.0}), "");
}

// A failed comparison leaves the expected, actual and difference pictures in $ZOR_TEST_OUTPUT,
// the difference marking exactly the pixels that differ.
TEST(Pictures, FailedComparisonWritesThreePictures) {
    const std::string folder = testing::TempDir();
#ifdef _WIN32
    // The variable stays set for the rest of the test process.
    _putenv_s("ZOR_TEST_OUTPUT", folder.c_str());
#else
    setenv("ZOR_TEST_OUTPUT", folder.c_str(), 1);
#endif
    Picture expected = gradient();
    Picture seen = expected;
    // Index 18 is (4, 2) and index 34 is (6, 4), so the first difference in row-major order is at
    // (4, 2).
    seen.pixels[2 * 7 + 4] = 0x00FFFFFF;
    seen.pixels[4 * 7 + 6] = 0x00000001;
    // The name contains a slash, and the file names checked below use "gradient_7" in its place.
    const testing::AssertionResult result = testsupport::same_pixels(expected, seen, "gradient/7");
    ASSERT_FALSE(result);
    const std::string message = result.message();
    EXPECT_NE(message.find("2 pixels differ, the first at (4, 2)"), std::string::npos) << message;
    EXPECT_NE(message.find(folder), std::string::npos) << message;
    const std::string base = folder + "/gradient_7";
    Picture read;
    ASSERT_EQ(testsupport::read_png(base + ".expected.png", &read), "");
    EXPECT_EQ(read.pixels, expected.pixels);
    ASSERT_EQ(testsupport::read_png(base + ".actual.png", &read), "");
    EXPECT_EQ(read.pixels, seen.pixels);
    ASSERT_EQ(testsupport::read_png(base + ".difference.png", &read), "");
    ASSERT_EQ(read.pixels.size(), seen.pixels.size());
    for (size_t i = 0; i < read.pixels.size(); ++i) {
        // A pixel counts as marked only when it is pure red 0x00FF0000. The loop requires every
        // differing pixel to be marked and every other pixel to be something else.
        const bool marked = read.pixels[i] == 0x00FF0000u;
        EXPECT_EQ(marked, seen.pixels[i] != expected.pixels[i]) << "pixel " << i;
    }
    for (const char* kind : {".expected.png", ".actual.png", ".difference.png"})
        std::remove((base + kind).c_str());
}

// Bounds are {left, top, right, bottom}, with right and bottom one past the ink. A picture with no
// ink gives {width, height, 0, 0}.
TEST(InkBoxes, HoldEveryPixelNotOfTheBackground) {
    std::vector<uint32_t> pixels(8 * 6, 0x00102030u);
    EXPECT_TRUE(testsupport::ink_box(pixels, 8, 0x00102030u).empty());
    EXPECT_EQ(testsupport::ink_box(pixels, 8, 0x00102030u).bounds(), (std::array{8, 6, 0, 0}));
    // The ink is at (5, 1) and (2, 4), so the box is {2, 1, 6, 5}. The second pixel is only one
    // level off the background and still counts.
    pixels[1 * 8 + 5] = 0;
    pixels[4 * 8 + 2] = 0x00102031u;
    const testsupport::InkBox box = testsupport::ink_box(pixels, 8, 0x00102030u);
    EXPECT_EQ(box.bounds(), (std::array{2, 1, 6, 5}));
    EXPECT_EQ(box.count, 2);
    // An alpha byte alone is ink unless the mask leaves it out.
    pixels[5 * 8 + 7] = 0xFF102030u;
    // The word at (7, 5) differs only in its top byte, and it pushes the box to the picture's far
    // corner, {8, 6}.
    EXPECT_EQ(testsupport::ink_box(pixels, 8, 0x00102030u).bounds(), (std::array{2, 1, 8, 6}));
    EXPECT_EQ(testsupport::ink_box(pixels, 8, 0x00102030u, 0x00FFFFFFu).bounds(),
              (std::array{2, 1, 6, 5}));
}

// Every byte of the words is often 0, often 255, and often neither.
TEST(RandomImages, EachByteIsBiasedToBothEnds) {
    // A fixed seed makes every run draw the same 4000 words.
    std::mt19937 random(5);
    const std::vector<uint32_t> words = testsupport::random_pixels(random, 4000);
    for (int shift = 0; shift < 32; shift += 8) {
        int zero = 0, full = 0, between = 0;
        for (uint32_t word : words) {
            const uint32_t byte = (word >> shift) & 0xFF;
            zero += byte == 0;
            full += byte == 255;
            between += byte != 0 && byte != 255;
        }
        // Out of 4000 words, each byte must be 0 in more than 20% of them, 255 in more than 20%,
        // and something else in more than 40%.
        EXPECT_GT(zero, 800) << "byte at " << shift;
        EXPECT_GT(full, 800) << "byte at " << shift;
        EXPECT_GT(between, 1600) << "byte at " << shift;
    }
}

}  // namespace

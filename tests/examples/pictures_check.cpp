// The pictures of the example tests: a PNG file gives back what was written, and the
// comparison finds a difference that the tolerance does not allow, and only that.
#include <gtest/gtest.h>

#include <cstdio>

#include "tests/examples/picture_file.h"

namespace {

using examples::Picture;
using examples::Tolerance;

Picture gradient() {
    Picture p;
    p.width = 7;
    p.height = 5;
    for (int i = 0; i < 35; ++i) p.pixels.push_back(0x010203u * static_cast<uint32_t>(i * 7));
    return p;
}

TEST(Pictures, FileGivesBackWhatWasWritten) {
    Picture written = gradient();
    std::string path = testing::TempDir() + "pictures_check.png";
    ASSERT_EQ(examples::writepicture(path, written), "");
    Picture read;
    ASSERT_EQ(examples::readpicture(path, &read), "");
    EXPECT_EQ(read.width, 7);
    EXPECT_EQ(read.height, 5);
    EXPECT_EQ(read.pixels, written.pixels);
    std::remove(path.c_str());
}

TEST(Pictures, MissingFileIsReported) {
    Picture read;
    EXPECT_NE(examples::readpicture(testing::TempDir() + "no_such_picture.png", &read), "");
}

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
    for (int i = 0; i < GetParam().changed; ++i) seen.pixels[10 + i] += GetParam().by << 8;
    std::string difference = examples::comparepictures(seen, expected, GetParam().tolerance);
    EXPECT_EQ(difference.empty(), GetParam().matches) << difference;
}

const CompareCase kCompareCases[] = {
    {"Same", 0, 0, {}, true},
    {"OneLevelOffIsADifference", 1, 1, {}, false},
    {"WithinTheChannelTolerance", 3, 4, {4, 0.0}, true},
    {"PastTheChannelTolerance", 1, 5, {4, 0.0}, false},
    {"WithinTheShareOfPixels", 3, 9, {0, 0.1}, true},
    {"PastTheShareOfPixels", 4, 9, {0, 0.1}, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, Compare, testing::ValuesIn(kCompareCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Pictures, DifferenceNamesTheFirstPixel) {
    Picture expected = gradient();
    Picture seen = expected;
    seen.pixels[3 * 7 + 2] = 0xFF0000;
    std::string difference = examples::comparepictures(seen, expected, {});
    EXPECT_NE(difference.find("1 pixels differ, the first at (2, 3)"), std::string::npos)
        << difference;
}

TEST(Pictures, OtherSizeIsADifference) {
    Picture expected = gradient();
    Picture seen = expected;
    seen.width = 5;
    seen.height = 7;
    EXPECT_NE(examples::comparepictures(seen, expected, {0, 1.0}), "");
}

}  // namespace

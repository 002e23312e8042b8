// The embedded logo: a baseline JFIF file of exactly 15480 bytes, 400 x 200 with three 8-bit
// components, that getimage turns into a 400 x 200 image, upright.
#include <gtest/gtest.h>

#include "tests/runtime/image/graph_fixture.h"
#include "tests/runtime/logo/logo_picture.h"
#include "tests/support/pixel_compare.h"

namespace {

int bigendian16(const unsigned char* p) {
    return (p[0] << 8) | p[1];
}

struct Segment {
    int marker;
    const unsigned char* body;  // after the length field
    int length;                 // of the body
};

// The marker segments before the compressed data, in file order.
std::vector<Segment> headersegments(const unsigned char* data, unsigned size) {
    std::vector<Segment> segments;
    unsigned at = 2;
    while (at + 4 <= size && data[at] == 0xFF) {
        const int marker = data[at + 1];
        const int length = bigendian16(data + at + 2);
        segments.push_back({marker, data + at + 4, length - 2});
        if (marker == 0xDA) break;  // start of scan: compressed data follows
        at += 2 + static_cast<unsigned>(length);
    }
    return segments;
}

TEST(LogoData, IsABaselineJfifOf15480BytesAt400By200WithThreeEightBitComponents) {
    const unsigned char* data = logodata();
    ASSERT_EQ(logosize(), 15480u);
    EXPECT_EQ(data[0], 0xFF);
    EXPECT_EQ(data[1], 0xD8);  // start of image
    EXPECT_EQ(data[logosize() - 2], 0xFF);
    EXPECT_EQ(data[logosize() - 1], 0xD9);  // end of image
    const std::vector<Segment> segments = headersegments(data, logosize());
    ASSERT_GE(segments.size(), 2u);
    EXPECT_EQ(segments[0].marker, 0xE0);  // APP0 first
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(segments[0].body), 5),
              std::string("JFIF\0", 5));
    int frames = 0;
    for (const Segment& s : segments) {
        const bool is_frame = s.marker >= 0xC0 && s.marker <= 0xCF && s.marker != 0xC4 &&
                              s.marker != 0xC8 && s.marker != 0xCC;
        if (!is_frame) continue;
        ++frames;
        EXPECT_EQ(s.marker, 0xC0) << "only a baseline frame";
        EXPECT_EQ(s.body[0], 8);                  // bits per sample
        EXPECT_EQ(bigendian16(s.body + 1), 200);  // height
        EXPECT_EQ(bigendian16(s.body + 3), 400);  // width
        EXPECT_EQ(s.body[5], 3);                  // components
    }
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(segments.back().marker, 0xDA);
}

using LogoDecode = imagetest::GraphFixture;

TEST_F(LogoDecode, GetimageGivesA400By200ImageUprightWithTheWholeImageAsViewport) {
    PIMAGE logo = newimage();
    ASSERT_EQ(logo->getimage(logodata(), logosize()), 0);
    ASSERT_EQ(imagewidth(logo), 400);
    ASSERT_EQ(imageheight(logo), 200);
    EXPECT_EQ(logo->view_left, 0);
    EXPECT_EQ(logo->view_top, 0);
    EXPECT_EQ(logo->view_right, 400);
    EXPECT_EQ(logo->view_bottom, 200);
    EXPECT_EQ(logo->view_clip, 1);
    EXPECT_TRUE(testsupport::same_pixels(logotest::decodedlogo(),
                                         {400, 200, imagetest::pixelsof(logo)}, "logo"));
    freeimage(logo);
}

}  // namespace

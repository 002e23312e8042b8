// StretchBlt by the nearest pixel: scaling, mirroring by negative extents, origins and clip; the
// fast paths against the reference, and the reference against a model written here.
#include <sstream>

#include "tests/host/gdi/blit_scenario.h"

namespace {

using namespace gditest;

struct StretchCall {
    int x, y, width, height, src_x, src_y, src_width, src_height;
    uint8_t rop;

    void operator()(HDC dst, HDC src) const {
        SetStretchBltMode(dst, COLORONCOLOR);
        EXPECT_TRUE(StretchBlt(dst, x, y, width, height, src, src_x, src_y, src_width, src_height,
                               static_cast<DWORD>(rop) << 16));
    }
};

// One axis: the destination run covers start .. start + extent - 1, or start + extent ..
// start - 1 when the extent is negative; position u counts from the run's starting end, and
// picks the source pixel under the centre of destination pixel u, counted the same way.
bool source_along(int d, int start, int extent, int src_start, int src_extent, int& source) {
    const int length = extent < 0 ? -extent : extent;
    const int src_length = src_extent < 0 ? -src_extent : src_extent;
    const int u = extent < 0 ? start - 1 - d : d - start;
    if (u < 0 || u >= length) return false;
    const int su = static_cast<int>((2LL * u + 1) * src_length / (2LL * length));
    source = src_extent < 0 ? src_start - 1 - su : src_start + su;
    return true;
}

std::vector<uint32_t> model(const Surroundings& s, const StretchCall& c) {
    const Images before = initial_images(s);
    std::vector<uint32_t> after = before.dst;
    const POINT so = source_origin(s);
    for (int y = 0; y < s.dst_height; ++y) {
        for (int x = 0; x < s.dst_width; ++x) {
            int sx = 0;
            int sy = 0;
            if (!source_along(x - s.dst_origin.x, c.x, c.width, c.src_x, c.src_width, sx)) continue;
            if (!source_along(y - s.dst_origin.y, c.y, c.height, c.src_y, c.src_height, sy))
                continue;
            if (!inside_clip(s, x, y)) continue;
            apply_one_pixel(s, before, c.rop, x, y, sx + so.x, sy + so.y, after);
        }
    }
    return after;
}

int random_signed_extent(std::mt19937& random, int size) {
    const int length = random_between(random, 1, size + 4);
    return random_between(random, 0, 2) == 0 ? -length : length;
}

StretchCall random_call(std::mt19937& random, const Surroundings& s, uint8_t rop) {
    StretchCall c;
    c.rop = rop;
    c.x = random_between(random, -3, s.dst_width);
    c.y = random_between(random, -3, s.dst_height);
    c.width = random_signed_extent(random, s.dst_width);
    c.height = random_signed_extent(random, s.dst_height);
    c.src_x = random_between(random, -3, s.source_width());
    c.src_y = random_between(random, -3, s.source_height());
    c.src_width = random_signed_extent(random, s.source_width());
    c.src_height = random_signed_extent(random, s.source_height());
    return c;
}

std::string describe(const StretchCall& c) {
    std::ostringstream out;
    out << "rop " << int(c.rop) << " to " << c.x << "," << c.y << " " << c.width << "x" << c.height
        << " from " << c.src_x << "," << c.src_y << " " << c.src_width << "x" << c.src_height;
    return out.str();
}

TEST(StretchBlt, RandomStretchesFastMatchesReferenceMatchesModel) {
    std::mt19937 random(916);
    const uint8_t rops[] = {0xCC, 0xCC, 0xCC, 0x66, 0x88, 0xF0, 0x5A, 0xC0, 0x00, 0xB8, 0x1D, 0xE2};
    for (int trial = 0; trial < 600; ++trial) {
        const Surroundings s = random_surroundings(random);
        const StretchCall call = random_call(random, s, rops[trial % std::size(rops)]);
        const std::string label = describe(call) + (s.same_dc ? " same dc" : "");
        const std::vector<uint32_t> reference = run_call(s, false, call);
        ASSERT_EQ(reference, model(s, call)) << label;
        ASSERT_EQ(run_call(s, true, call), reference) << label;
    }
}

// A 3 x 2 source of distinct words, stretched or mirrored onto a 6 x 4 destination.
class StretchExample : public ::testing::Test {
  protected:
    void SetUp() override {
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 3; ++x) src_.at(x, y) = static_cast<uint32_t>(10 * y + x + 1);
        }
        SetStretchBltMode(dst_.dc(), COLORONCOLOR);
    }
    // The destination as rows of source words.
    std::vector<std::vector<uint32_t>> rows() const {
        std::vector<std::vector<uint32_t>> r(4, std::vector<uint32_t>(6));
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 6; ++x) r[y][x] = dst_.at(x, y);
        }
        return r;
    }
    Canvas src_{3, 2};
    Canvas dst_{6, 4};
};

TEST_F(StretchExample, DoublingRepeatsEachPixelTwiceEachWay) {
    ASSERT_TRUE(StretchBlt(dst_.dc(), 0, 0, 6, 4, src_.dc(), 0, 0, 3, 2, SRCCOPY));
    const std::vector<std::vector<uint32_t>> expected = {
        {1, 1, 2, 2, 3, 3}, {1, 1, 2, 2, 3, 3}, {11, 11, 12, 12, 13, 13}, {11, 11, 12, 12, 13, 13}};
    EXPECT_EQ(rows(), expected);
}

TEST_F(StretchExample, NegativeExtentsMirror) {
    // Destination run from x = 6 leftwards: mirrored left to right.
    ASSERT_TRUE(StretchBlt(dst_.dc(), 6, 0, -6, 4, src_.dc(), 0, 0, 3, 2, SRCCOPY));
    std::vector<std::vector<uint32_t>> expected = {
        {3, 3, 2, 2, 1, 1}, {3, 3, 2, 2, 1, 1}, {13, 13, 12, 12, 11, 11}, {13, 13, 12, 12, 11, 11}};
    EXPECT_EQ(rows(), expected);
    // Source run upwards from y = 2: mirrored top to bottom.
    ASSERT_TRUE(StretchBlt(dst_.dc(), 0, 0, 6, 4, src_.dc(), 0, 2, 3, -2, SRCCOPY));
    expected = {
        {11, 11, 12, 12, 13, 13}, {11, 11, 12, 12, 13, 13}, {1, 1, 2, 2, 3, 3}, {1, 1, 2, 2, 3, 3}};
    EXPECT_EQ(rows(), expected);
    // Both runs reversed: no mirroring.
    ASSERT_TRUE(StretchBlt(dst_.dc(), 6, 4, -6, -4, src_.dc(), 3, 2, -3, -2, SRCCOPY));
    expected = {
        {1, 1, 2, 2, 3, 3}, {1, 1, 2, 2, 3, 3}, {11, 11, 12, 12, 13, 13}, {11, 11, 12, 12, 13, 13}};
    EXPECT_EQ(rows(), expected);
}

TEST_F(StretchExample, ShrinkingPicksThePixelUnderEachCentre) {
    Canvas small(2, 1);
    // 3 source columns onto 2: centres at 0.75 and 2.25 source pixels, so columns 0 and 2.
    ASSERT_TRUE(StretchBlt(small.dc(), 0, 0, 2, 1, src_.dc(), 0, 0, 3, 2, SRCCOPY));
    EXPECT_EQ(small.at(0, 0), 11u);
    EXPECT_EQ(small.at(1, 0), 13u);
}

TEST_F(StretchExample, OriginsAndClipApply) {
    HRGN region = CreateRectRgn(0, 0, 3, 4);
    SelectClipRgn(dst_.dc(), region);
    DeleteObject(region);
    SetViewportOrgEx(dst_.dc(), 1, 0, nullptr);
    SetViewportOrgEx(src_.dc(), 0, -1, nullptr);
    // Logical source (0, 1) is device row 0.
    ASSERT_TRUE(StretchBlt(dst_.dc(), -1, 0, 6, 4, src_.dc(), 0, 1, 3, 2, SRCCOPY));
    const std::vector<std::vector<uint32_t>> expected = {
        {1, 1, 2, 0, 0, 0}, {1, 1, 2, 0, 0, 0}, {11, 11, 12, 0, 0, 0}, {11, 11, 12, 0, 0, 0}};
    EXPECT_EQ(rows(), expected);
}

}  // namespace

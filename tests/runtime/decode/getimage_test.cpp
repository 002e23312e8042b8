// IMAGE::getimage: pictures in memory become the image's pixels at the picture's size, upright;
// bytes that are no picture leave the image as it was.
#include <cstring>
#include <fstream>
#include <string>

#include "tests/host/ole/picture_fixtures.h"
#include "tests/runtime/image/graph_fixture.h"
#include "tests/support/child_process.h"
#include "tests/support/sanitizers.h"

namespace {

using fixtures::Bytes;
using fixtures::Pixels;
using imagetest::GraphFixture;

class GetImage : public GraphFixture {
  protected:
    void SetUp() override {
        GraphFixture::SetUp();
        image_ = newimage(7, 5);
        setbackcolor(0x123456, image_);
        setpencolor(0x00ABCDEF, image_);
        before_ = imagetest::pixelsof(image_);
    }
    void TearDown() override {
        freeimage(image_);
        GraphFixture::TearDown();
    }

    int get(const Bytes& bytes) {
        return image_->getimage(bytes.data(), static_cast<unsigned>(bytes.size()));
    }
    void expect_unchanged() const {
        EXPECT_EQ(image_->width, 7);
        EXPECT_EQ(image_->height, 5);
        EXPECT_EQ(imagetest::pixelsof(image_), before_);
    }

    const uint8_t* before_bytes() const { return reinterpret_cast<const uint8_t*>(before_.data()); }

    PIMAGE image_ = nullptr;
    std::vector<uint32_t> before_;
};

TEST_F(GetImage, NullDataGivesMinus12AndLeavesTheImageAsItWas) {
    EXPECT_EQ(image_->getimage(nullptr, 100), -12);
    expect_unchanged();
}

TEST_F(GetImage, BytesThatAreNoPictureGiveMinus12AndLeaveTheImageAsItWas) {
    const Bytes bmp = fixtures::encode_bmp(fixtures::six_blocks());
    const Bytes jpeg = fixtures::encode_jpeg(fixtures::six_blocks());
    Bytes lying_bmp = bmp;
    lying_bmp[22] = 200;  // more rows than the file holds
    const std::vector<std::pair<const char*, Bytes>> inputs = {
        {"16 zero bytes", Bytes(16, 0)},
        {"empty", Bytes{}},
        {"truncated jpeg", Bytes(jpeg.begin(), jpeg.begin() + jpeg.size() / 2)},
        {"truncated bmp", Bytes(bmp.begin(), bmp.end() - 1)},
        {"lying bmp", lying_bmp},
    };
    for (const auto& [name, bytes] : inputs) {
        // Never null: an empty input still points somewhere.
        const uint8_t* data = bytes.empty() ? before_bytes() : bytes.data();
        EXPECT_EQ(image_->getimage(data, static_cast<unsigned>(bytes.size())), -12) << name;
        expect_unchanged();
    }
}

struct FormatCase {
    const char* name;
    Bytes bytes;
    int tolerance;
};

// Names the case in test listings.
void PrintTo(const FormatCase& c, std::ostream* out) {
    *out << c.name;
}

class GetImageFormat : public GetImage, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(GetImageFormat, TakesThePictureSizeAndItsPixelsFirstRowAtTheTop) {
    ASSERT_EQ(get(GetParam().bytes), 0);
    ASSERT_EQ(imagewidth(image_), 48);
    ASSERT_EQ(imageheight(image_), 32);
    const Pixels expected = fixtures::six_blocks();
    const int tolerance = GetParam().tolerance;
    for (int y : {2, 13, 18, 29})
        for (int x : {2, 13, 18, 29, 34, 45}) {
            const uint32_t got = imagetest::at(image_, x, y);
            const uint32_t want = expected.at(x, y);
            for (int shift : {0, 8, 16})
                EXPECT_NEAR(static_cast<int>((got >> shift) & 0xFF),
                            static_cast<int>((want >> shift) & 0xFF), tolerance)
                    << std::hex << "0x" << got << " at " << std::dec << x << "," << y;
        }
    // Re-created at the new size: the whole image is the viewport, clipped; settings kept.
    EXPECT_EQ(image_->view_left, 0);
    EXPECT_EQ(image_->view_top, 0);
    EXPECT_EQ(image_->view_right, 48);
    EXPECT_EQ(image_->view_bottom, 32);
    EXPECT_EQ(image_->view_clip, 1);
    EXPECT_EQ(image_->pen_color, 0x00ABCDEFu);
    EXPECT_EQ(image_->back_color, 0x123456u);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, GetImageFormat,
    ::testing::Values(FormatCase{"jpeg", fixtures::encode_jpeg(fixtures::six_blocks()), 12},
                      FormatCase{"png", fixtures::encode_png(fixtures::six_blocks()), 0},
                      FormatCase{"gif", fixtures::encode_gif(fixtures::six_blocks()), 0},
                      FormatCase{"bmp", fixtures::encode_bmp(fixtures::six_blocks()), 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The resident memory of the process now, or its most since the last reset, in bytes.
size_t resident_bytes(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0) return std::stoull(line.substr(std::strlen(field))) * 1024;
    return 0;
}
void reset_peak_resident() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

Bytes flat_png(int side) {
    const Pixels flat{side, side, std::vector<uint32_t>(size_t(side) * side, 0x404040)};
    return fixtures::encode_png(flat, {fixtures::PngKind::gray});
}

// While a large picture becomes the image's pixels it is held about once: the decoded picture
// hands its rows on to the image rather than the two being held whole side by side. On black,
// the default background, the image's new surface takes memory only as the rows arrive.
TEST_F(GetImage, HoldsALargePictureAboutOnceWhileTakingItIn) {
    if (testsupport::kThreadSanitizer)
        GTEST_SKIP() << "ThreadSanitizer's shadow memory grows with every byte the test touches";
    constexpr int kSide = 4096;
    const Bytes png = flat_png(kSide);
    const size_t surface = size_t{kSide} * kSide * 4;
    setbackcolor(0, image_);
    reset_peak_resident();
    const size_t before = resident_bytes("VmRSS:");
    ASSERT_EQ(get(png), 0);
    const size_t grown = resident_bytes("VmHWM:") - before;
    EXPECT_GT(grown, surface * 9 / 10);  // the measure sees the picture at all
    EXPECT_LT(grown, surface * 3 / 2) << "grew by " << grown / (1 << 20) << " MB";
    EXPECT_EQ(imagetest::at(image_, kSide - 1, kSide - 1) & 0x00FFFFFFu, 0x404040u);
}

// The sanitizer build's leak check at exit tells whether a stream or a block is left behind,
// and a block freed twice would be reported at once; both with pictures and with failures.
TEST_F(GetImage, RepeatedCallsReleaseEveryStreamAndBlockOnce) {
    const Bytes png = fixtures::encode_png(fixtures::six_blocks());
    const Bytes junk(64, 0x5A);
    for (int round = 0; round < 200; ++round) {
        ASSERT_EQ(get(png), 0) << round;
        ASSERT_EQ(get(junk), -12) << round;
    }
    EXPECT_EQ(imagewidth(image_), 48);
}

TEST_F(GetImage, ADamagedImageRecordEndsTheProgramNamingGetimage) {
    const Bytes png = fixtures::encode_png(fixtures::six_blocks());
    image_->type_tag = 0x12345678;
    const testsupport::ChildResult result = testsupport::run_in_child([&] { get(png); });
    image_->type_tag = IMAGE_TYPE_TAG;
    EXPECT_TRUE(result.exited);
    EXPECT_EQ(result.exit_code, 0xF5);  // -11 as the system reports it
    EXPECT_NE(result.stderr_text.find("At function 'IMAGE::getimage'"), std::string::npos)
        << result.stderr_text;
}

}  // namespace

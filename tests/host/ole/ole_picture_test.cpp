// OleLoadPicture and IPicture: the extent in HIMETRIC, rendering upright into a device context,
// and the failure results; with them GdiplusStartup.
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "host/ole/himetric.h"
#include "host/win32.h"
#include "tests/host/gdi/gdi_test_support.h"
#include "tests/host/ole/picture_fixtures.h"

namespace {

using fixtures::Bytes;
using fixtures::Pixels;

// Copies the bytes into a movable block and opens a stream that owns it, so releasing the stream
// frees the block; the copy is skipped for empty input.
IStream* stream_over(const Bytes& bytes) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (!bytes.empty()) std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    IStream* stream = nullptr;
    CreateStreamOnHGlobal(block, TRUE, &stream);
    return stream;
}

// A negative size, the default, passes the full byte count; any other value is passed as given, so
// tests can give a short length or 0. The stream reference is dropped here, and any picture
// belongs to the caller.
HRESULT load(const Bytes& bytes, IPicture** picture, LONG size = -1) {
    IStream* stream = stream_over(bytes);
    const LONG length = size >= 0 ? size : static_cast<LONG>(bytes.size());
    const HRESULT result =
        OleLoadPicture(stream, length, TRUE, IID_IPicture, reinterpret_cast<void**>(picture));
    stream->Release();
    return result;
}

using gditest::Canvas;

// The runtime's call: the whole picture upright at (x, y), scaled to cx x cy.
HRESULT render_whole(IPicture* picture, HDC dc, int x, int y, int cx, int cy) {
    LONG hm_width = 0, hm_height = 0;
    picture->get_Width(&hm_width);
    picture->get_Height(&hm_height);
    // The source starts at y = hm_height with height -hm_height, naming the picture from its top
    // edge down in HIMETRIC; for a 32-pixel-tall picture, hm_height is pixels_to_himetric(32).
    return picture->Render(dc, x, y, cx, cy, 0, hm_height, hm_width, -hm_height, nullptr);
}

TEST(Himetric, GivesBackEveryPixelSizeUpTo16384ThroughMulDiv) {
    // At 96 pixels and 2540 HIMETRIC to the inch, MulDiv turns the extent back into pixels; the
    // first size that fails stops the loop and is printed.
    for (int pixels = 1; pixels <= 16384; ++pixels)
        ASSERT_EQ(MulDiv(host::pixels_to_himetric(pixels), 96, 2540), pixels) << pixels;
}

// name labels each case in listings and in the instantiated test names.
struct FormatCase {
    const char* name;
    Bytes bytes;
};

// Names the case in test listings.
void PrintTo(const FormatCase& c, std::ostream* out) {
    *out << c.name;
}

class LoadPicture : public ::testing::TestWithParam<FormatCase> {};

TEST_P(LoadPicture, ReportsItsExtentInHimetricAndRendersUpright) {
    IPicture* picture = nullptr;
    ASSERT_EQ(load(GetParam().bytes, &picture), S_OK);
    ASSERT_NE(picture, nullptr);
    LONG hm_width = 0, hm_height = 0;
    EXPECT_EQ(picture->get_Width(&hm_width), S_OK);
    EXPECT_EQ(picture->get_Height(&hm_height), S_OK);
    // six_blocks is 3 x 16 = 48 pixels wide and 2 x 16 = 32 high.
    EXPECT_EQ(MulDiv(hm_width, 96, 2540), 48);
    EXPECT_EQ(MulDiv(hm_height, 96, 2540), 32);
    Canvas canvas(48, 32);
    EXPECT_EQ(render_whole(picture, canvas.dc(), 0, 0, 48, 32), S_OK);
    const Pixels expected = fixtures::six_blocks();
    // The points lie on both sides of each block edge (15 and 16, 31 and 32), so a flipped,
    // mirrored or shifted picture fails; the mask drops the canvas pixel's top byte.
    for (int y : {0, 15, 16, 31})
        for (int x : {0, 15, 16, 31, 32, 47})
            EXPECT_EQ(canvas.at(x, y) & 0x00FFFFFFu, expected.at(x, y)) << x << "," << y;
    EXPECT_EQ(picture->Release(), 0u);
}

TEST_P(LoadPicture, DrawsTheSamePixelsEveryTimeAndScaledAfterDrawnWhole) {
    IPicture* picture = nullptr;
    ASSERT_EQ(load(GetParam().bytes, &picture), S_OK);
    Canvas first(48, 32), again(48, 32), twice(96, 64);
    ASSERT_EQ(render_whole(picture, first.dc(), 0, 0, 48, 32), S_OK);
    ASSERT_EQ(render_whole(picture, again.dc(), 0, 0, 48, 32), S_OK);
    ASSERT_EQ(render_whole(picture, twice.dc(), 0, 0, 96, 64), S_OK);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 48; ++x) {
            ASSERT_EQ(again.at(x, y), first.at(x, y)) << x << "," << y;
            // At double size each source pixel covers a 2 x 2 square, and the lower-right pixel of
            // that square is compared.
            ASSERT_EQ(twice.at(2 * x + 1, 2 * y + 1), first.at(x, y)) << x << "," << y;
        }
    // Ties the pixel-by-pixel comparisons to the expected picture, so a drawing that is wrong the
    // same way each time still fails.
    EXPECT_EQ(first.at(47, 31) & 0x00FFFFFFu, fixtures::six_blocks().at(47, 31));
    picture->Release();
}

INSTANTIATE_TEST_SUITE_P(
    Formats, LoadPicture,
    ::testing::Values(FormatCase{"png", fixtures::encode_png(fixtures::six_blocks())},
                      FormatCase{"gif", fixtures::encode_gif(fixtures::six_blocks())},
                      FormatCase{"bmp", fixtures::encode_bmp(fixtures::six_blocks())}),
    [](const auto& info) { return std::string(info.param.name); });

// A large picture drawn whole and unscaled hands its pixels on; they come back for the next
// drawing, whole and scaled.
TEST(RenderPicture, DrawsALargePictureAgainAfterHandingItOn) {
    constexpr int kSide = 4096;
    constexpr uint32_t kColour = 0x336699;
    const Pixels flat{kSide, kSide, std::vector<uint32_t>(size_t{kSide} * kSide, kColour)};
    IPicture* picture = nullptr;
    ASSERT_EQ(load(fixtures::encode_png(flat), &picture), S_OK);
    // The picture is drawn unscaled twice, then at half size, 2048 x 2048.
    for (int scale : {1, 1, 2}) {
        Canvas canvas(kSide / scale, kSide / scale);
        ASSERT_EQ(render_whole(picture, canvas.dc(), 0, 0, kSide / scale, kSide / scale), S_OK);
        // y stays below the canvas side, so x equals y and the samples run down the diagonal, one
        // every 7 pixels.
        for (int y = 0; y < kSide / scale; y += 7)
            ASSERT_EQ(canvas.at(y % (kSide / scale), y) & 0x00FFFFFFu, kColour)
                << scale << ":" << y;
    }
    picture->Release();
}

TEST(RenderPicture, ScalesToTheDestinationRectangleAtItsPlace) {
    IPicture* picture = nullptr;
    ASSERT_EQ(load(fixtures::encode_bmp(fixtures::six_blocks()), &picture), S_OK);
    Canvas canvas(110, 70);
    // 48 x 32 scaled to 96 x 64 doubles each 16-pixel block to 32; placed at (10, 5), the last
    // drawn pixel is (105, 68).
    ASSERT_EQ(render_whole(picture, canvas.dc(), 10, 5, 96, 64), S_OK);
    EXPECT_EQ(canvas.at(9, 5), 0u);          // left of the destination: untouched
    EXPECT_EQ(canvas.at(10, 5), 0xFF0000u);  // red, top left
    EXPECT_EQ(canvas.at(10 + 31, 5 + 31), 0xFF0000u);
    EXPECT_EQ(canvas.at(10 + 32, 5), 0x00FF00u);  // green starts at twice 16
    EXPECT_EQ(canvas.at(10 + 95, 5 + 63), 0xFFFF00u);
    EXPECT_EQ(canvas.at(10 + 96, 5 + 63), 0u);  // right of the destination
    picture->Release();
}

TEST(RenderPicture, DrawsAPartOfThePictureNamedInHimetric) {
    IPicture* picture = nullptr;
    ASSERT_EQ(load(fixtures::encode_bmp(fixtures::six_blocks()), &picture), S_OK);
    // The bottom-right block: x from 32 pixels, y from the bottom edge up 16 pixels.
    const LONG left = host::pixels_to_himetric(32), top = host::pixels_to_himetric(16);
    const LONG side = host::pixels_to_himetric(16);
    Canvas canvas(16, 16);
    ASSERT_EQ(picture->Render(canvas.dc(), 0, 0, 16, 16, left, top, side, -side, nullptr), S_OK);
    EXPECT_EQ(canvas.at(0, 0), 0xFFFF00u);
    EXPECT_EQ(canvas.at(15, 15), 0xFFFF00u);
    picture->Release();
}

TEST(LoadPictureFailure, RefusesBytesThatAreNotAPictureWithANullResult) {
    // An empty stream, 16 zero bytes, and a BMP signature cut short after three bytes.
    for (const Bytes& bytes : {Bytes{}, Bytes(16, 0), Bytes{'B', 'M', 1, 2, 3}}) {
        // Preset to non-null so the test sees each failure clear it.
        IPicture* picture = reinterpret_cast<IPicture*>(1);
        EXPECT_EQ(load(bytes, &picture), CTL_E_INVALIDPICTURE);
        EXPECT_EQ(picture, nullptr);
    }
}

TEST(LoadPictureFailure, ReadsOnlyTheGivenLengthAndTheWholeStreamForZero) {
    const Bytes bmp = fixtures::encode_bmp(fixtures::six_blocks());
    IPicture* picture = nullptr;
    // One byte short leaves the BMP incomplete and the load fails; a length of 0 reads the whole
    // stream.
    EXPECT_EQ(load(bmp, &picture, static_cast<LONG>(bmp.size()) - 1), CTL_E_INVALIDPICTURE);
    EXPECT_EQ(load(bmp, &picture, 0), S_OK);
    ASSERT_NE(picture, nullptr);
    picture->Release();
}

TEST(LoadPictureFailure, RefusesMissingArgumentsAndForeignInterfaces) {
    const Bytes bmp = fixtures::encode_bmp(fixtures::six_blocks());
    void* out = reinterpret_cast<void*>(1);
    // A null stream is refused, and the out pointer is still cleared.
    EXPECT_EQ(OleLoadPicture(nullptr, 10, TRUE, IID_IPicture, &out), E_INVALIDARG);
    EXPECT_EQ(out, nullptr);
    IStream* stream = stream_over(bmp);
    EXPECT_EQ(OleLoadPicture(stream, 0, TRUE, IID_IPicture, nullptr), E_POINTER);
    // Asking for IID_IStream gives E_NOINTERFACE and a null out pointer.
    EXPECT_EQ(OleLoadPicture(stream, 0, TRUE, IID_IStream, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
    stream->Release();
}

TEST(RenderPicture, RefusesANullDeviceContext) {
    IPicture* picture = nullptr;
    ASSERT_EQ(load(fixtures::encode_bmp(fixtures::six_blocks()), &picture), S_OK);
    // render_whole still reads the extent first; only Render sees the null device context.
    EXPECT_EQ(render_whole(picture, nullptr, 0, 0, 48, 32), E_INVALIDARG);
    picture->Release();
}

TEST(GdiplusStartup, AnswersOkWithADistinctNonzeroTokenEachTime) {
    Gdiplus::GdiplusStartupInput input;
    std::set<ULONG_PTR> tokens;
    // No token is passed to GdiplusShutdown here, so all three startups are outstanding when the
    // tokens are compared.
    for (int i = 0; i < 3; ++i) {
        ULONG_PTR token = 0;
        EXPECT_EQ(Gdiplus::GdiplusStartup(&token, &input, nullptr), Gdiplus::Ok);
        EXPECT_NE(token, 0u);
        tokens.insert(token);
    }
    EXPECT_EQ(tokens.size(), 3u);
    // A null token pointer is refused.
    EXPECT_EQ(Gdiplus::GdiplusStartup(nullptr, &input, nullptr), Gdiplus::InvalidParameter);
}

}  // namespace

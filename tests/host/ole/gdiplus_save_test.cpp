// GDI+ bitmaps over caller pixels saved by encoder CLSID: the files decode back to the pixels,
// and bad arguments and unwritable files give the platform's status.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "host/kernel/kernel_api.h"
#include "host/ole/ole_api.h"
#include "host/ole/picture_decoders.h"
#include "tests/host/ole/vector_sink.h"

namespace {

namespace fs = std::filesystem;
using namespace Gdiplus;
using namespace Gdiplus::DllExports;

// Only the address of each identifier is passed; a PNG saved with this one must come back through
// host::decode_picture.
constexpr CLSID kPngEncoder = {
    0x557CF406, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
// Saving with this identifier is expected to answer FileNotFound rather than write the file.
constexpr CLSID kGifEncoder = {
    0x557CF402, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
// This is the single encoder parameter, given with a LONG value of 101, so that the save is
// refused.
constexpr GUID kEncoderQuality = {
    0x1D5BE4B5, 0xFA4A, 0x452D, {0x9C, 0xDD, 0x5D, 0xB3, 0x51, 0x05, 0xE7, 0xEB}};

// Reads the whole file as bytes; a file that cannot be opened gives an empty vector.
std::vector<uint8_t> readfile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(GdiplusSave, WritesBottomUpRowsUprightAndRefusesWhatItCannot) {
    // mkdtemp overwrites the six X characters in place, so pattern names the new folder
    // afterwards; the folder is removed only if no ASSERT stops the test first.
    char pattern[] = "/tmp/zor_gdiplus_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const fs::path folder = pattern;
    // Three rows stored bottom-up: the bitmap starts at the last and walks up.
    uint32_t words[3][2] = {{0x00000011, 0x00000022}, {0x00003300, 0x00004400}, {0x550000, 0}};
    GpBitmap* bitmap = nullptr;
    // Each row is 2 pixels of 4 bytes, so the stride -8 puts row y at scan0 - 8y: row 0 is
    // words[2] and row 2 is words[0].
    ASSERT_EQ(GdipCreateBitmapFromScan0(2, 3, -8, PixelFormat32bppRGB,
                                        reinterpret_cast<BYTE*>(words[2]), &bitmap),
              Ok);
    const fs::path path = folder / "rows.png";
    ASSERT_EQ(GdipSaveImageToFile(bitmap, path.wstring().c_str(), &kPngEncoder, nullptr), Ok);
    testsupport::VectorSink sink;
    ASSERT_TRUE(host::decode_picture(readfile(path), sink));
    // Decoded top-down, the expected words are words[2], then words[1], then words[0].
    EXPECT_EQ(sink.words, (std::vector<uint32_t>{0x550000, 0, 0x3300, 0x4400, 0x11, 0x22}));

    EXPECT_EQ(GdipSaveImageToFile(bitmap, path.wstring().c_str(), &kGifEncoder, nullptr),
              FileNotFound);
    // 101 is past the top of the 0 to 100 quality scale, so the save below is refused with
    // InvalidParameter.
    ULONG too_high = 101;
    EncoderParameters quality = {
        1, {{kEncoderQuality, 1, Gdiplus::EncoderParameterValueTypeLong, &too_high}}};
    const CLSID jpeg = {0x557CF401, 0x1A04, 0x11D3, {0x9A, 0x73, 0, 0, 0xF8, 0x1E, 0xF3, 0x2E}};
    EXPECT_EQ(GdipSaveImageToFile(bitmap, path.wstring().c_str(), &jpeg, &quality),
              InvalidParameter);
    // The folder no does not exist, so the file cannot be created; the status is Win32Error, with
    // the reason left in the last error.
    const fs::path missing = folder / "no" / "x.png";
    EXPECT_EQ(GdipSaveImageToFile(bitmap, missing.wstring().c_str(), &kPngEncoder, nullptr),
              Win32Error);
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);

    EXPECT_EQ(GdipDisposeImage(bitmap), Ok);
    // Once disposed, the bitmap pointer is refused: a second dispose and a later save both answer
    // InvalidParameter.
    EXPECT_EQ(GdipDisposeImage(bitmap), InvalidParameter);
    EXPECT_EQ(GdipSaveImageToFile(bitmap, path.wstring().c_str(), &kPngEncoder, nullptr),
              InvalidParameter);
    GpBitmap* refused = nullptr;
    // A stride of 6 is below the 2 x 4 = 8 bytes one row needs, so creation is refused.
    EXPECT_EQ(GdipCreateBitmapFromScan0(2, 3, 6, PixelFormat32bppRGB,
                                        reinterpret_cast<BYTE*>(words), &refused),
              InvalidParameter);
    EXPECT_EQ(GdipCreateBitmapFromScan0(0, 3, 8, PixelFormat32bppRGB, nullptr, &refused),
              InvalidParameter);
    EXPECT_EQ(GdipCreateBitmapFromScan0(2, 3, 8, 0x00021808, nullptr, &refused),
              InvalidParameter);  // 24 bits a pixel: not one of ours
    // refused began as nullptr, so this shows that none of the three refused calls wrote a bitmap
    // into it.
    EXPECT_EQ(refused, nullptr);
    fs::remove_all(folder);
}

}  // namespace

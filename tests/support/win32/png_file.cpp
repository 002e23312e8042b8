// PNG files through the system's GDI+ (there is no libpng in the Windows build).
#include "tests/support/png_file.h"

#include <windows.h>
#include <gdiplus.h>

namespace testsupport {
namespace {

// Encoder class id passed to GdipSaveImageToFile; it alone picks the format write_png produces,
// whatever extension the path has.
constexpr CLSID kPngEncoder = {
    0x557CF406, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};

void start_gdiplus() {
    // GdiplusStartup runs once per process, on the first call, through a function-local static.
    // The token is not kept anywhere. Both write_png and read_png call this before any Gdip
    // function.
    static const bool started = [] {
        ULONG_PTR token = 0;
        Gdiplus::GdiplusStartupInput input;
        return Gdiplus::GdiplusStartup(&token, &input, nullptr) == Gdiplus::Ok;
    }();
    (void)started;
}

std::wstring wide(const std::string& path) {
    // With a null buffer the call returns the needed size in wide characters; the input length -1
    // makes that size include the terminating null.
    const int length = MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, nullptr, 0);
    // At least one character, so the resize below can never go below zero: when the conversion
    // fails (length 0) the result is an empty string.
    std::wstring text(static_cast<size_t>(length > 0 ? length : 1), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, text.data(), length);
    // Drops the terminator the conversion wrote, since std::wstring keeps its own.
    text.resize(text.size() - 1);
    return text;
}

}  // namespace

std::string write_png(const std::string& path, const Picture& picture) {
    start_gdiplus();
    // A writable copy, because GdipCreateBitmapFromScan0 takes a non-const buffer and the bitmap
    // draws on those bytes; the copy lives until after the dispose below.
    std::vector<uint32_t> rows = picture.pixels;
    Gdiplus::GpBitmap* bitmap = nullptr;
    // The stride is width * 4 bytes, so rows are packed with no padding; PixelFormat32bppRGB
    // ignores each pixel's top byte.
    if (Gdiplus::DllExports::GdipCreateBitmapFromScan0(
            picture.width, picture.height, picture.width * 4, PixelFormat32bppRGB,
            reinterpret_cast<BYTE*>(rows.data()), &bitmap) != Gdiplus::Ok)
        return "cannot make a bitmap for " + path;
    // The status is kept so the bitmap is disposed on both paths before the result is reported.
    const Gdiplus::Status status =
        Gdiplus::DllExports::GdipSaveImageToFile(bitmap, wide(path).c_str(), &kPngEncoder, nullptr);
    Gdiplus::DllExports::GdipDisposeImage(bitmap);
    if (status != Gdiplus::Ok) return "cannot write " + path;
    // An empty string means success; any other value is the error message.
    return {};
}

std::string read_png(const std::string& path, Picture* picture) {
    start_gdiplus();
    Gdiplus::GpBitmap* bitmap = nullptr;
    if (Gdiplus::DllExports::GdipCreateBitmapFromFile(wide(path).c_str(), &bitmap) != Gdiplus::Ok)
        return "cannot read " + path;
    UINT width = 0;
    UINT height = 0;
    Gdiplus::DllExports::GdipGetImageWidth(bitmap, &width);
    Gdiplus::DllExports::GdipGetImageHeight(bitmap, &height);
    Gdiplus::GpRect whole(0, 0, static_cast<INT>(width), static_cast<INT>(height));
    Gdiplus::BitmapData data{};
    // Locking as PixelFormat32bppRGB makes GDI+ convert whatever format the file decoded to, so
    // each locked row holds one 32-bit value per pixel.
    if (Gdiplus::DllExports::GdipBitmapLockBits(bitmap, &whole, Gdiplus::ImageLockModeRead,
                                                PixelFormat32bppRGB, &data) != Gdiplus::Ok) {
        Gdiplus::DllExports::GdipDisposeImage(bitmap);
        return "cannot decode " + path;
    }
    picture->width = static_cast<int>(width);
    picture->height = static_cast<int>(height);
    picture->pixels.resize(static_cast<size_t>(width) * height);
    for (UINT y = 0; y < height; ++y) {
        // Rows are stepped by Stride, not by width * 4, because locked rows can carry padding and
        // the stride is signed.
        const auto* row = reinterpret_cast<const uint32_t*>(
            static_cast<const BYTE*>(data.Scan0) + static_cast<ptrdiff_t>(y) * data.Stride);
        // The mask clears the unused top byte, so a picture read back equals the one written as
        // long as that byte was zero.
        for (UINT x = 0; x < width; ++x) picture->pixels[y * width + x] = row[x] & 0x00FFFFFFu;
    }
    // Unlocked before the dispose, because the locked data belongs to the bitmap.
    Gdiplus::DllExports::GdipBitmapUnlockBits(bitmap, &data);
    Gdiplus::DllExports::GdipDisposeImage(bitmap);
    return {};
}

}  // namespace testsupport

// GdipSaveImageToFile: the encoder named by its CLSID writes the bitmap to a new file through a
// buffer. As on the platform, a failed encode may leave a partial file behind.
#include <vector>

#include "host/kernel/kernel_api.h"
#include "host/ole/com_ids.h"
#include "host/ole/gdiplus_bitmap.h"
#include "host/ole/picture_encoders.h"

namespace {

// Compared byte by byte through the operator== in com_ids.h.
constexpr CLSID kBmpEncoder = {
    0x557CF400, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
constexpr CLSID kJpegEncoder = {
    0x557CF401, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
constexpr CLSID kPngEncoder = {
    0x557CF406, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
// GUID of the quality parameter that jpeg_quality looks for.
constexpr GUID kEncoderQuality = {
    0x1D5BE4B5, 0xFA4A, 0x452D, {0x9C, 0xDD, 0x5D, 0xB3, 0x51, 0x05, 0xE7, 0xEB}};
constexpr int kDefaultJpegQuality = 75;

// Gathers small writes into a 64 KiB buffer. The destructor writes nothing, so flush() must follow
// the last write.
class FileSink final : public host::ByteSink {
  public:
    explicit FileSink(HANDLE file) : file_(file) { buffer_.reserve(kBufferBytes); }

    bool write(const void* bytes, size_t count) override {
        const auto* from = static_cast<const uint8_t*>(bytes);
        // Writes out what is buffered before the new bytes are taken, so the file keeps their
        // order.
        if (buffer_.size() + count > kBufferBytes && !flush()) return false;
        // A write of 64 KiB or more goes straight to the file once the buffer is empty.
        if (count >= kBufferBytes) return put(from, count);
        buffer_.insert(buffer_.end(), from, from + count);
        return true;
    }
    bool flush() {
        // The buffer is emptied even when the write fails.
        const bool written = put(buffer_.data(), buffer_.size());
        buffer_.clear();
        return written;
    }

  private:
    static constexpr size_t kBufferBytes = size_t{1} << 16;

    // WriteFile takes a DWORD count, so data goes out in parts of at most 1 GiB, each advanced by
    // the bytes actually written.
    bool put(const uint8_t* bytes, size_t count) {
        while (count > 0) {
            const DWORD part = static_cast<DWORD>(std::min<size_t>(count, 1u << 30));
            DWORD written = 0;
            if (!WriteFile(file_, bytes, part, &written, nullptr)) return false;
            bytes += written;
            count -= written;
        }
        return true;
    }

    HANDLE file_;
    std::vector<uint8_t> buffer_;
};

// The JPEG quality among the parameters: the default when none is given, -1 when it is malformed.
int jpeg_quality(const Gdiplus::EncoderParameters* parameters) {
    if (parameters == nullptr) return kDefaultJpegQuality;
    int quality = kDefaultJpegQuality;
    // Every quality parameter is checked and the last valid one counts. A value of 90 gives 90; a
    // value of 101, a wrong type or several values give -1.
    for (UINT i = 0; i < parameters->Count; ++i) {
        const Gdiplus::EncoderParameter& p = parameters->Parameter[i];
        if (!(p.Guid == kEncoderQuality)) continue;
        if (p.Type != Gdiplus::EncoderParameterValueTypeLong || p.NumberOfValues != 1 ||
            p.Value == nullptr)
            return -1;
        const ULONG value = *static_cast<const ULONG*>(p.Value);
        if (value > 100) return -1;
        quality = static_cast<int>(value);
    }
    return quality;
}

bool encode(const CLSID& encoder, const host::EncoderRows& rows, int quality,
            host::ByteSink& sink) {
    // Any CLSID other than PNG or BMP reaches the JPEG encoder; GdipSaveImageToFile lets only the
    // three known ones through.
    if (encoder == kPngEncoder) return host::encode_png(rows, sink);
    if (encoder == kBmpEncoder) return host::encode_bmp(rows, sink);
    return host::encode_jpeg(rows, quality, sink);
}

}  // namespace

namespace Gdiplus::DllExports {

GpStatus WINAPI GdipSaveImageToFile(GpImage* image, const WCHAR* file_name, const CLSID* encoder,
                                    const EncoderParameters* parameters) {
    const host::Bitmap* bitmap = host::find_bitmap(image);
    if (bitmap == nullptr || file_name == nullptr || encoder == nullptr) return InvalidParameter;
    // Checked before the file is created, so an unknown encoder leaves no file behind.
    if (!(*encoder == kPngEncoder || *encoder == kBmpEncoder || *encoder == kJpegEncoder))
        return FileNotFound;  // the platform's answer for an encoder it does not have
    const int quality = jpeg_quality(parameters);
    if (quality < 0) return InvalidParameter;
    // CREATE_ALWAYS truncates an existing file; share mode 0 keeps others from opening it while it
    // is written.
    HANDLE file = CreateFileW(file_name, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return Win32Error;
    // Only PixelFormat32bppARGB marks the rows as carrying alpha; PixelFormat32bppRGB is saved
    // without it.
    const host::EncoderRows rows = {bitmap->width, bitmap->height, bitmap->stride, bitmap->scan0,
                                    bitmap->format == PixelFormat32bppARGB};
    FileSink sink(file);
    bool written = false;
    try {
        // The buffer is flushed only after a successful encode.
        written = encode(*encoder, rows, quality, sink) && sink.flush();
    } catch (const std::bad_alloc&) {
        CloseHandle(file);
        return OutOfMemory;
    }
    // The last error is kept across CloseHandle, so a Win32Error result reports the error left by
    // the failed write.
    const DWORD error = GetLastError();
    CloseHandle(file);
    SetLastError(error);
    return written ? Ok : Win32Error;
}

}  // namespace Gdiplus::DllExports

// saveimage: the image written by the GDI+ encoder that its file name's extension asks for, to a
// new file beside the target that then replaces it, so a failure never leaves half a file and
// never harms a file already there, and a reader never sees half a picture.
#include <atomic>
#include <string>

#include "runtime/files/file_names.h"
#include "runtime/image/image_argument.h"
#include "runtime/image/image_validity.h"

namespace {

constexpr CLSID kBmpEncoder = {
    0x557CF400, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
constexpr CLSID kJpegEncoder = {
    0x557CF401, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
constexpr CLSID kPngEncoder = {
    0x557CF406, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
constexpr GUID kEncoderQuality = {
    0x1D5BE4B5, 0xFA4A, 0x452D, {0x9C, 0xDD, 0x5D, 0xB3, 0x51, 0x05, 0xE7, 0xEB}};

const CLSID& encoderfor(FileFormat format) {
    if (format == FileFormat::png) return kPngEncoder;
    if (format == FileFormat::bmp) return kBmpEncoder;
    return kJpegEncoder;
}

// Pixels drawn by the runtime carry 0 in their alpha byte; any other value is opacity to keep.
bool hasalpha(const IMAGE& image) {
    const size_t count = static_cast<size_t>(image.width) * static_cast<size_t>(image.height);
    uint32_t any = 0;
    for (size_t i = 0; i < count; ++i) any |= image.pixels[i];
    return (any & 0xFF000000u) != 0;
}

// Names tried before giving up when files of other programs hold them.
constexpr int kTemporaryTries = 100;

// The target's folder, as its name gives it: up to its last separator.
std::wstring folderpart(const std::wstring& target) {
    const size_t separator = target.find_last_of(L"/\\");
    return separator == std::wstring::npos ? std::wstring() : target.substr(0, separator + 1);
}

// A new empty file in the target's folder, created only where no file has its name, so no other
// save of any thread or process writes to it. The name is short, so any name that fits the
// system's limit has room for it beside it. Empty when none can be made.
std::wstring createtemporary(const std::wstring& target) {
    static std::atomic<unsigned> counter = 0;
    const std::wstring folder = folderpart(target);
    const unsigned process = static_cast<unsigned>(GetCurrentProcessId());
    for (int i = 0; i < kTemporaryTries; ++i) {
        wchar_t leaf[32];
        wsprintfW(leaf, L".zor%08x%08x.tmp", process, counter++);
        const std::wstring name = folder + leaf;
        HANDLE file = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            CloseHandle(file);
            return name;
        }
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) break;
    }
    return {};
}

// A file already at the target keeps its attributes (its permission bits, and its owner where
// the system lets us); with none there, or one that cannot be replaced so, a plain rename.
bool putinplace(const std::wstring& temporary, const std::wstring& target) {
    return ReplaceFileW(target.c_str(), temporary.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                        nullptr, nullptr) ||
           MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING);
}

bool writeencoded(const IMAGE& image, const wchar_t* name, FileFormat format, int quality) {
    Gdiplus::GpBitmap* bitmap = nullptr;
    const Gdiplus::PixelFormat pixelformat =
        hasalpha(image) ? PixelFormat32bppARGB : PixelFormat32bppRGB;
    if (Gdiplus::DllExports::GdipCreateBitmapFromScan0(
            image.width, image.height, image.width * 4, pixelformat,
            reinterpret_cast<BYTE*>(image.pixels), &bitmap) != Gdiplus::Ok)
        return false;
    ULONG value = static_cast<ULONG>(quality);
    Gdiplus::EncoderParameters parameters = {};
    parameters.Count = 1;
    parameters.Parameter[0].Guid = kEncoderQuality;
    parameters.Parameter[0].NumberOfValues = 1;
    parameters.Parameter[0].Type = Gdiplus::EncoderParameterValueTypeLong;
    parameters.Parameter[0].Value = &value;
    const Gdiplus::Status status = Gdiplus::DllExports::GdipSaveImageToFile(
        bitmap, name, &encoderfor(format), format == FileFormat::jpeg ? &parameters : nullptr);
    Gdiplus::DllExports::GdipDisposeImage(bitmap);
    return status == Gdiplus::Ok;
}

}  // namespace

int IMAGE::saveimage(const char* path) {
    return saveimage(path, IMAGE_FILE_JPEG_QUALITY);
}

int IMAGE::saveimage(const char* path, int quality) {
    checkimage(this, L"IMAGE::saveimage");
    const FileFormat format = formatfromname(path);
    if (format == FileFormat::unknown) return IMAGE_FILE_UNKNOWN_FORMAT;
    if (hdc == nullptr || pixels == nullptr || width < 1 || height < 1) return IMAGE_FILE_BAD_IMAGE;
    const std::wstring target = widefilename(path);
    if (target.empty()) return IMAGE_FILE_WRITE_FAILED;
    const std::wstring temporary = createtemporary(target);
    if (temporary.empty()) return IMAGE_FILE_WRITE_FAILED;
    const int clamped = quality < 0 ? 0 : quality > 100 ? 100 : quality;
    if (writeencoded(*this, temporary.c_str(), format, clamped) && putinplace(temporary, target))
        return 0;
    DeleteFileW(temporary.c_str());  // the encoder may have left part of a file
    return IMAGE_FILE_WRITE_FAILED;
}

int saveimage(const char* path, PIMAGE pimg) {
    return saveimage(path, IMAGE_FILE_JPEG_QUALITY, pimg);
}

int saveimage(const char* path, int quality, PIMAGE pimg) {
    IMAGE* image = resolveimage(pimg, NullArgument::keepsmark);
    if (image == nullptr) return IMAGE_FILE_BAD_IMAGE;
    return image->saveimage(path, quality);
}

// loadimage: a picture file read whole by name and decoded through getimage. Nothing about the
// image changes unless the picture decodes.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "runtime/files/file_names.h"
#include "runtime/image/image_argument.h"
#include "runtime/image/image_validity.h"

namespace {

// Beyond what the picture loader takes as a length.
constexpr int64_t kLargestFile = INT32_MAX;
constexpr DWORD kReadChunk = DWORD{1} << 24;

// The open file's bytes into `bytes`; 0, or the result code of the failure. Only a file on a
// disk: reading a pipe or a device could wait for ever.
int readopenfile(HANDLE file, std::vector<uint8_t>& bytes) {
    LARGE_INTEGER size = {};
    int result = 0;
    if (GetFileType(file) != FILE_TYPE_DISK || !GetFileSizeEx(file, &size)) {
        result = IMAGE_FILE_UNREADABLE;
    } else if (size.QuadPart > kLargestFile) {
        result = IMAGE_FILE_UNKNOWN_FORMAT;
    } else {
        bytes.resize(static_cast<size_t>(size.QuadPart));
        size_t done = 0;
        while (done < bytes.size()) {
            const DWORD ask = static_cast<DWORD>(std::min<size_t>(kReadChunk, bytes.size() - done));
            DWORD read = 0;
            if (!ReadFile(file, bytes.data() + done, ask, &read, nullptr)) {
                result = IMAGE_FILE_UNREADABLE;
                break;
            }
            if (read == 0) break;  // shorter than its size said: the decoder judges what is there
            done += read;
        }
        bytes.resize(done);
    }
    return result;
}

// The file's bytes into `bytes`; 0, or the result code of the failure.
int readwholefile(const char* path, std::vector<uint8_t>& bytes) {
    const std::wstring name = widefilename(path);
    if (name.empty()) return IMAGE_FILE_UNREADABLE;
    HANDLE file = CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return IMAGE_FILE_UNREADABLE;
    const int result = readopenfile(file, bytes);
    CloseHandle(file);
    return result;
}

}  // namespace

int IMAGE::loadimage(const char* path) {
    checkimage(this, L"IMAGE::loadimage");
    std::vector<uint8_t> bytes;
    const int read = readwholefile(path, bytes);
    if (read != 0) return read;
    return getimage(bytes.data(), static_cast<unsigned>(bytes.size()));
}

int loadimage(const char* path, PIMAGE pimg) {
    IMAGE* image = resolveimage(pimg, NullArgument::lowersmark);
    if (image == nullptr) return IMAGE_FILE_BAD_IMAGE;
    return image->loadimage(path);
}

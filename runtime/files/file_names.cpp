// UTF-8 file names for the wide file calls, and the extension that names a format.
#include "runtime/files/file_names.h"

#include <cstring>

#include "host/win32.h"

std::wstring widefilename(const char* path) {
    if (path == nullptr || *path == '\0') return {};
    // The first call measures the wide length, terminating zero included, since -1 marks the input
    // as zero-terminated; with MB_ERR_INVALID_CHARS, malformed UTF-8 returns 0, so such a name
    // yields an empty string.
    const int count = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path, -1, nullptr, 0);
    if (count <= 0) return {};
    std::wstring wide(static_cast<size_t>(count), L'\0');
    if (MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path, -1, wide.data(), count) != count)
        return {};
    wide.pop_back();  // the terminating zero
    return wide;
}

FileFormat formatfromname(const char* path) {
    if (path == nullptr) return FileFormat::unknown;
    const char* name = path;
    // The name starts after the last slash or backslash, so "a.b/c" has no extension rather than
    // "b/c".
    for (const char* at = path; *at != '\0'; ++at)
        if (*at == '/' || *at == '\\') name = at + 1;
    const char* dot = std::strrchr(name, '.');
    if (dot == nullptr) return FileFormat::unknown;
    std::string extension;
    // Only ASCII capitals are lowered, so "PHOTO.JPEG" gives "jpeg"; a name ending in a dot gives
    // an empty extension, hence unknown.
    for (const char* at = dot + 1; *at != '\0'; ++at)
        extension += (*at >= 'A' && *at <= 'Z') ? static_cast<char>(*at - 'A' + 'a') : *at;
    if (extension == "png") return FileFormat::png;
    if (extension == "bmp") return FileFormat::bmp;
    if (extension == "jpg" || extension == "jpeg") return FileFormat::jpeg;
    return FileFormat::unknown;
}

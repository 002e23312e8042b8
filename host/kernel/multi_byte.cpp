// MultiByteToWideChar for UTF-8: never reads past the given bytes, and replaces each maximal
// ill-formed part with U+FFFD (or fails on it), as the platform does.
#include <cstring>
#include <string_view>

#include "host/kernel/kernel_api.h"
#include "host/unicode/utf.h"

int WINAPI MultiByteToWideChar(UINT code_page, DWORD flags, const char* text, int bytes,
                               LPWSTR wide, int wide_count) {
    if (code_page != CP_UTF8) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if ((flags & ~MB_ERR_INVALID_CHARS) != 0) {
        SetLastError(ERROR_INVALID_FLAGS);
        return 0;
    }
    if (text == nullptr || bytes == 0 || bytes < -1 || wide_count < 0 ||
        (wide == nullptr && wide_count != 0)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // -1: the string with its terminating null, which is converted too.
    const size_t size = bytes == -1 ? std::strlen(text) + 1 : static_cast<size_t>(bytes);
    std::string_view input(text, size);
    int written = 0;
    while (!input.empty()) {
        const host::unicode::Decoded decoded = host::unicode::decode_utf8(input);
        input.remove_prefix(decoded.length);
        if (!decoded.valid && (flags & MB_ERR_INVALID_CHARS) != 0) {
            SetLastError(ERROR_NO_UNICODE_TRANSLATION);
            return 0;
        }
        if (wide_count != 0) {
            if (written >= wide_count) {
                SetLastError(ERROR_INSUFFICIENT_BUFFER);
                return 0;
            }
            wide[written] = static_cast<wchar_t>(decoded.code_point);
        }
        ++written;
    }
    return written;
}

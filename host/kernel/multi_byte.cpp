// MultiByteToWideChar for UTF-8: a strict decoder that never reads past the given bytes and
// replaces each maximal ill-formed part with U+FFFD, as the platform does.
#include <cstring>

#include "host/kernel/kernel_api.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The range the second byte of a sequence led by lead must fall in, and how many continuation
// bytes follow the lead; 0 for a byte that cannot lead.
struct Lead {
    int continuations;
    unsigned char low;
    unsigned char high;
};

Lead lead_of(unsigned char b) {
    if (b >= 0xC2 && b <= 0xDF) return {1, 0x80, 0xBF};
    if (b == 0xE0) return {2, 0xA0, 0xBF};  // no overlong forms
    if (b == 0xED) return {2, 0x80, 0x9F};  // no surrogates
    if (b >= 0xE1 && b <= 0xEF) return {2, 0x80, 0xBF};
    if (b == 0xF0) return {3, 0x90, 0xBF};
    if (b >= 0xF1 && b <= 0xF3) return {3, 0x80, 0xBF};
    if (b == 0xF4) return {3, 0x80, 0x8F};  // nothing past U+10FFFF
    return {0, 0, 0};
}

// Decodes one character at text[*at], advancing *at; sets *valid to false for a replacement.
char32_t decode_one(const unsigned char* text, size_t size, size_t* at, bool* valid) {
    const unsigned char b = text[(*at)++];
    *valid = true;
    if (b < 0x80) return b;
    const Lead lead = lead_of(b);
    *valid = false;
    if (lead.continuations == 0) return kReplacement;
    char32_t code = b & (0x3F >> lead.continuations);
    for (int i = 0; i < lead.continuations; ++i) {
        if (*at >= size) return kReplacement;
        const unsigned char c = text[*at];
        const unsigned char low = i == 0 ? lead.low : 0x80;
        const unsigned char high = i == 0 ? lead.high : 0xBF;
        if (c < low || c > high) return kReplacement;
        code = (code << 6) | (c & 0x3F);
        ++*at;
    }
    *valid = true;
    return code;
}

}  // namespace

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
    const auto* input = reinterpret_cast<const unsigned char*>(text);
    size_t at = 0;
    int written = 0;
    while (at < size) {
        bool valid = true;
        const char32_t code = decode_one(input, size, &at, &valid);
        if (!valid && (flags & MB_ERR_INVALID_CHARS) != 0) {
            SetLastError(ERROR_NO_UNICODE_TRANSLATION);
            return 0;
        }
        if (wide_count != 0) {
            if (written >= wide_count) {
                SetLastError(ERROR_INSUFFICIENT_BUFFER);
                return 0;
            }
            wide[written] = static_cast<wchar_t>(code);
        }
        ++written;
    }
    return written;
}

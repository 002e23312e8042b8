// MultiByteToWideChar for UTF-8: one wide character per code point where wchar_t holds them all,
// surrogate pairs where it is 16 bits wide, U+FFFD for a malformed sequence.
#include <string>

#include "host/kernel/kernel_api.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool read_code_point(const unsigned char* text, size_t size, size_t& at, char32_t& out) {
    const unsigned char lead = text[at++];
    if (lead < 0x80) {
        out = lead;
        return true;
    }
    int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (more < 0 || lead > 0xF4) return false;
    char32_t c = lead & (0x3F >> more);
    for (int i = 0; i < more; ++i) {
        if (at >= size || (text[at] & 0xC0) != 0x80) return false;
        c = (c << 6) | (text[at++] & 0x3F);
    }
    constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    if (c < kLeast[more] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    out = c;
    return true;
}

// The code point at text[at], advancing `at` past it; false for a malformed or overlong
// sequence, `at` then one byte on, so each bad byte stands for one replacement.
bool next_code_point(const unsigned char* text, size_t size, size_t& at, char32_t& out) {
    const size_t start = at;
    const bool read = read_code_point(text, size, at, out);
    if (!read) at = start + 1;
    return read;
}

void append_wide(std::wstring& out, char32_t c) {
    if constexpr (sizeof(wchar_t) == 2) {
        if (c >= 0x10000) {
            c -= 0x10000;
            out += static_cast<wchar_t>(0xD800 + (c >> 10));
            out += static_cast<wchar_t>(0xDC00 + (c & 0x3FF));
            return;
        }
    }
    out += static_cast<wchar_t>(c);
}

}  // namespace

// `bytes` -1 converts up to and including the terminating zero; `wide_count` 0 asks for the size.
int WINAPI MultiByteToWideChar(UINT code_page, DWORD flags, const char* text, int bytes,
                               LPWSTR wide, int wide_count) {
    if (code_page != CP_UTF8 || text == nullptr || bytes == 0 || bytes < -1 || wide_count < 0 ||
        (wide == nullptr && wide_count != 0)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const size_t size = bytes == -1 ? std::char_traits<char>::length(text) + 1 : size_t(bytes);
    const auto* in = reinterpret_cast<const unsigned char*>(text);
    std::wstring out;
    for (size_t at = 0; at < size;) {
        char32_t c = 0;
        if (!next_code_point(in, size, at, c)) {
            if ((flags & MB_ERR_INVALID_CHARS) != 0) {
                SetLastError(ERROR_NO_UNICODE_TRANSLATION);
                return 0;
            }
            c = kReplacement;
        }
        append_wide(out, c);
    }
    if (wide_count == 0) return static_cast<int>(out.size());
    if (out.size() > size_t(wide_count)) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    out.copy(wide, out.size());
    return static_cast<int>(out.size());
}

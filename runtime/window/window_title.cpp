// The window's title, set by the program in UTF-8 or wide text, and the close request that a
// program which asked the close box only to record it can look at.
#include <string>

#include "runtime/core/graph_context.h"
#include "runtime/graphics.h"

namespace {

constexpr int kNoWindow = -1;
constexpr int kBadText = -2;
constexpr int kRefused = -3;

// The length of a UTF-8 sequence from its first byte, or 0 for a byte that cannot start one.
int sequencelength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

void appendcodepoint(std::wstring& out, char32_t c) {
    if (sizeof(wchar_t) == 2 && c >= 0x10000) {
        c -= 0x10000;
        out += static_cast<wchar_t>(0xD800 + (c >> 10));
        out += static_cast<wchar_t>(0xDC00 + (c & 0x3FF));
        return;
    }
    out += static_cast<wchar_t>(c);
}

// Strict UTF-8: overlong forms, surrogates and code points past U+10FFFF are refused.
bool widefromutf8(const char* text, std::wstring& out) {
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (*p != 0) {
        int length = sequencelength(*p);
        if (length == 0) return false;
        char32_t c = length == 1 ? *p : (*p & (0x7F >> length));
        for (int i = 1; i < length; ++i) {
            if ((p[i] & 0xC0) != 0x80) return false;
            c = (c << 6) | (p[i] & 0x3F);
        }
        bool overlong = (length == 3 && c < 0x800) || (length == 4 && c < 0x10000);
        if (overlong || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return false;
        appendcodepoint(out, c);
        p += length;
    }
    return true;
}

bool graphready() {
    return zorcontext->window_ready.load(std::memory_order_acquire) != 0;
}

}  // namespace

int settitle(const wchar_t* text) {
    if (!graphready()) return kNoWindow;
    if (text == nullptr) return kBadText;
    return SetWindowTextW(zorcontext->hwnd, text) ? 0 : kRefused;
}

int settitle(const char* utf8) {
    if (!graphready()) return kNoWindow;
    std::wstring wide;
    if (utf8 == nullptr || !widefromutf8(utf8, wide)) return kBadText;
    return settitle(wide.c_str());
}

int closerequested() {
    return zorcontext->close_requested.load(std::memory_order_relaxed) != 0;
}

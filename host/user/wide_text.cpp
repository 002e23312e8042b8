// UTF-8 and UTF-16 from wide text, whatever the width of wchar_t.
#include "host/user/wide_text.h"

namespace host {
namespace {

// U+FFFD stands in for any value that has no valid encoding.
constexpr char32_t kReplacement = 0xFFFD;

bool is_high_surrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool is_low_surrogate(char32_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

void append_utf8(std::string& out, char32_t c) {
    // Lone surrogates and values above U+10FFFF become U+FFFD, so each output byte sequence is
    // well-formed UTF-8. Example: U+20AC is below 0x10000, so it takes three bytes, E2 82 AC.
    if (c > 0x10FFFF || is_high_surrogate(c) || is_low_surrogate(c)) c = kReplacement;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::string utf8_from_wide(const std::wstring& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<char32_t>(text[i]);
        // Two units are combined only when a low surrogate really follows. Example: D83D DE00
        // gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A high surrogate at the end of the text
        // stays alone and is replaced.
        if (is_high_surrogate(c) && i + 1 < text.size() &&
            is_low_surrogate(static_cast<char32_t>(text[i + 1]))) {
            auto low = static_cast<char32_t>(text[++i]);
            c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
        }
        append_utf8(out, c);
    }
    return out;
}

std::u16string utf16_from_wide(const std::wstring& text) {
    std::u16string out;
    for (wchar_t w : text) {
        auto c = static_cast<char32_t>(w);
        // Values up to 0xFFFF pass through unchanged, including surrogate units from a 16-bit
        // wchar_t, so existing pairs survive. Only values above 0x10FFFF become U+FFFD.
        if (c > 0xFFFF && c <= 0x10FFFF) {
            // Example: 0x1F600 - 0x10000 = 0xF600. 0xF600 >> 10 is 0x3D, giving D83D, and 0xF600 &
            // 0x3FF is 0x200, giving DE00.
            c -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (c >> 10));
            out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            out += static_cast<char16_t>(c > 0xFFFF ? kReplacement : c);
        }
    }
    return out;
}

}  // namespace host

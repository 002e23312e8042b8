// The decoders and encoders of the three forms.
#include "host/unicode/utf.h"

namespace host::unicode {
namespace {

bool is_high_surrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}

bool is_low_surrogate(char32_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// How many continuation bytes follow a lead byte, and the range its first one must fall in;
// the narrowed ranges keep out overlong forms, surrogates and code points past U+10FFFF.
struct Lead {
    int continuations;  // 0: a byte that cannot lead
    unsigned char low;
    unsigned char high;
};

// The first continuation byte's range depends on the lead. After E0 it must be A0..BF, which
// rejects overlong three-byte forms. After ED it must be 80..9F, which rejects surrogates. After
// F0 it must be 90..BF, which rejects overlong four-byte forms. After F4 it must be 80..8F, which
// stops at U+10FFFF. C0, C1 and F5..FF cannot lead.
Lead lead_of(unsigned char b) {
    if (b >= 0xC2 && b <= 0xDF) return {1, 0x80, 0xBF};
    if (b == 0xE0) return {2, 0xA0, 0xBF};
    if (b == 0xED) return {2, 0x80, 0x9F};
    if (b >= 0xE1 && b <= 0xEF) return {2, 0x80, 0xBF};
    if (b == 0xF0) return {3, 0x90, 0xBF};
    if (b >= 0xF1 && b <= 0xF3) return {3, 0x80, 0xBF};
    if (b == 0xF4) return {3, 0x80, 0x8F};
    return {0, 0, 0};
}

}  // namespace

Decoded decode_utf8(std::string_view text) {
    const auto first = static_cast<unsigned char>(text[0]);
    if (first < 0x80) return {first, 1, true};
    const Lead lead = lead_of(first);
    if (lead.continuations == 0) return {kReplacement, 1, false};
    // The lead keeps 5, 4 or 3 payload bits for 1, 2 or 3 continuations. For example, E2 82 AC
    // gives 0x2, then 0x82, then 0x20AC.
    char32_t code = first & (0x3F >> lead.continuations);
    for (int i = 1; i <= lead.continuations; ++i) {
        const size_t at = static_cast<size_t>(i);
        // A truncated sequence counts as one U+FFFD covering the lead and the continuations
        // already accepted.
        if (at >= text.size()) return {kReplacement, at, false};
        const auto c = static_cast<unsigned char>(text[at]);
        const unsigned char low = i == 1 ? lead.low : 0x80;
        const unsigned char high = i == 1 ? lead.high : 0xBF;
        // The offending byte is left unconsumed, so the next call reads it as a fresh start. E2 82
        // 41 gives U+FFFD of length 2 and then 'A'.
        if (c < low || c > high) return {kReplacement, at, false};
        code = (code << 6) | (c & 0x3F);
    }
    return {code, static_cast<size_t>(lead.continuations) + 1, true};
}

Decoded decode_utf16(std::u16string_view text) {
    const char32_t first = text[0];
    // A low surrogate with no high one before it counts as one unpaired unit.
    if (is_low_surrogate(first)) return {kReplacement, 1, false};
    if (!is_high_surrogate(first)) return {first, 1, true};
    // An unpaired high surrogate takes only itself, so the unit after it is decoded again on its
    // own.
    if (text.size() < 2 || !is_low_surrogate(text[1])) return {kReplacement, 1, false};
    // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
    return {0x10000 + ((first - 0xD800) << 10) + (char32_t{text[1]} - 0xDC00), 2, true};
}

void append_utf8(std::string& out, char32_t code_point) {
    // Surrogates and units past U+10FFFF are replaced first, so the four-byte branch never writes
    // a lead above F4.
    const char32_t c = scalar_or_replacement(code_point);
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

void append_utf16(std::u16string& out, char32_t code_point) {
    const char32_t c = scalar_or_replacement(code_point);
    if (c < 0x10000) {
        out += static_cast<char16_t>(c);
        return;
    }
    // c - 0x10000 is at most 0xFFFFF, twenty bits split into halves. U+1F600 gives 0xF600, which
    // becomes D83D DE00.
    out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
    out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
}

}  // namespace host::unicode

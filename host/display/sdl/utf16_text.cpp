// UTF-8 decoding into UTF-16 code units.
#include "host/display/sdl/utf16_text.h"

namespace host {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

struct Decoded {
    char32_t code_point;
    int length;  // bytes taken
};

// Bytes 0x80 to 0xBF, 0xC0, 0xC1 and anything above 0xF4 cannot start a sequence and give 0.
int sequence_length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// One code point at `text`; a bad sequence takes one byte and gives U+FFFD.
Decoded decode_one(const unsigned char* text) {
    // A sequence cut short by the terminating null fails the continuation test at the null, so the
    // loop never reads past it.
    int length = sequence_length(text[0]);
    if (length == 0) return Decoded{kReplacement, 1};
    if (length == 1) return Decoded{text[0], 1};
    // The lead keeps 0x1F, 0x0F or 0x07 bits for lengths 2, 3 or 4. C3 A9 gives 0x03, then (0x03
    // << 6) | 0x29 = 0xE9.
    char32_t c = text[0] & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        if ((text[i] & 0xC0) != 0x80) return Decoded{kReplacement, 1};
        c = (c << 6) | (text[i] & 0x3F);
    }
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    bool overlong = c < kSmallest[length];
    bool surrogate = c >= 0xD800 && c <= 0xDFFF;
    // E0 80 80 (0 < 0x800), ED A0 80 (0xD800) and F4 90 80 80 (0x110000) are all rejected this
    // way.
    if (overlong || surrogate || c > 0x10FFFF) return Decoded{kReplacement, 1};
    return Decoded{c, length};
}

void append_utf16(std::u16string& out, char32_t c) {
    if (c < 0x10000) {
        out += static_cast<char16_t>(c);
        return;
    }
    // U+1F600 becomes 0xF600, giving 0xD83D from the high ten bits and 0xDE00 from the low ten.
    c -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (c >> 10));
    out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
}

}  // namespace

std::u16string utf16_from_utf8(const char* text) {
    std::u16string out;
    const auto* at = reinterpret_cast<const unsigned char*>(text);
    while (*at != 0) {
        Decoded d = decode_one(at);
        append_utf16(out, d.code_point);
        at += d.length;
    }
    return out;
}

}  // namespace host

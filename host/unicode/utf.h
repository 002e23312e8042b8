// One character at a time in UTF-8, UTF-16 and UTF-32, with one rule for ill-formed input:
// each maximal ill-formed part (a truncated sequence, a byte that cannot start or continue one,
// an unpaired surrogate, a unit past U+10FFFF) reads as one U+FFFD.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace host::unicode {

constexpr char32_t kReplacement = 0xFFFD;

// The character at the front of some text, or U+FFFD for the ill-formed part found there.
struct Decoded {
    char32_t code_point;
    size_t length;  // code units taken, at least one
    bool valid;
};

// The text must not be empty; nothing past its end is read.
Decoded decode_utf8(std::string_view text);
Decoded decode_utf16(std::u16string_view text);

// One UTF-32 code unit: a surrogate or a unit past U+10FFFF is U+FFFD.
constexpr char32_t scalar_or_replacement(char32_t unit) {
    const bool surrogate = unit >= 0xD800 && unit <= 0xDFFF;
    return unit > 0x10FFFF || surrogate ? kReplacement : unit;
}

// A code point that is not a character (see above) is written as U+FFFD.
void append_utf8(std::string& out, char32_t code_point);
void append_utf16(std::u16string& out, char32_t code_point);

}  // namespace host::unicode

// String conversions, built on the character steps.
#include "host/unicode/conversions.h"

#include "host/unicode/utf.h"

namespace host::unicode {

// Each wchar_t is read as one whole code point in utf32_from_wide, so the build stops on a host
// whose wide characters are 16-bit UTF-16 units.
static_assert(sizeof(wchar_t) == sizeof(char32_t), "wide text here is UTF-32");

namespace {

// Each decode call gets a non-empty view, as the decoders require, and its length is at least one,
// so every round shortens the text and the loop ends. For example, "A\xFF" gives U+0041 and then
// U+FFFD.
template <class View, class Decode>
std::u32string decode_all(View text, Decode decode) {
    std::u32string out;
    while (!text.empty()) {
        const Decoded d = decode(text);
        out += d.code_point;
        text.remove_prefix(d.length);
    }
    return out;
}

}  // namespace

std::u32string utf32_from_utf8(std::string_view text) {
    return decode_all(text, decode_utf8);
}

std::u32string utf32_from_utf16(std::u16string_view text) {
    return decode_all(text, decode_utf16);
}

std::u32string utf32_from_wide(std::wstring_view text) {
    std::u32string out;
    // One wchar_t yields exactly one code point, so the output is exactly text.size() long.
    out.reserve(text.size());
    for (wchar_t unit : text) out += scalar_or_replacement(static_cast<char32_t>(unit));
    return out;
}

std::string utf8_from_utf32(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) append_utf8(out, c);
    return out;
}

std::u16string utf16_from_utf32(std::u32string_view text) {
    std::u16string out;
    for (char32_t c : text) append_utf16(out, c);
    return out;
}

std::string utf8_from_wide(std::wstring_view text) {
    return utf8_from_utf32(utf32_from_wide(text));
}

std::u16string utf16_from_wide(std::wstring_view text) {
    return utf16_from_utf32(utf32_from_wide(text));
}

// The UTF-32 step already turns each ill-formed part into U+FFFD, so append_utf16 only ever sees
// scalar values.
std::u16string utf16_from_utf8(std::string_view text) {
    return utf16_from_utf32(utf32_from_utf8(text));
}

}  // namespace host::unicode

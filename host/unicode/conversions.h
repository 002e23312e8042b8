// Whole strings from one form to another, under the rule of host/unicode/utf.h. Wide text on
// this host is UTF-32: one wchar_t a code point.
#pragma once

#include <string>
#include <string_view>

namespace host::unicode {

std::u32string utf32_from_utf8(std::string_view text);
std::u32string utf32_from_utf16(std::u16string_view text);
std::u32string utf32_from_wide(std::wstring_view text);

std::string utf8_from_utf32(std::u32string_view text);
std::u16string utf16_from_utf32(std::u32string_view text);

std::string utf8_from_wide(std::wstring_view text);
std::u16string utf16_from_wide(std::wstring_view text);
std::u16string utf16_from_utf8(std::string_view text);

}  // namespace host::unicode

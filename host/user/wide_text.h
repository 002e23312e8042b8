// Conversions between the platform's wide text and UTF-8 / UTF-16.
#pragma once

#include <string>

namespace host {

// Wide text (code points, or UTF-16 units with surrogate pairs) as UTF-8.
std::string utf8_from_wide(const std::wstring& text);
// Wide text as UTF-16 code units; code points above U+FFFF become surrogate pairs.
std::u16string utf16_from_wide(const std::wstring& text);

}  // namespace host

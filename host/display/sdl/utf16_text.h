// Text from SDL (UTF-8) as the platform's UTF-16 code units.
#pragma once

#include <string>

namespace host {

// Characters outside the basic plane become surrogate pairs; a malformed sequence becomes
// U+FFFD.
std::u16string utf16_from_utf8(const char* text);

}  // namespace host

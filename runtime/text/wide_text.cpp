// UTF-8 to wide text through MultiByteToWideChar, which replaces ill-formed input.
#include "runtime/text/wide_text.h"

std::wstring widetext(const char* utf8) {
    const int count = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
    if (count <= 1) return std::wstring();
    std::wstring wide(static_cast<size_t>(count), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8, -1, wide.data(), count);
    wide.resize(static_cast<size_t>(count) - 1);
    return wide;
}

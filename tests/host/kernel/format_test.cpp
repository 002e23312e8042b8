// wsprintfW: conversions, flags, widths, the runtime's fatal messages and the output limit.
#include <gtest/gtest.h>

#include <cstdint>
#include <cwchar>
#include <string>

#include "host/win32.h"

namespace {

// The formatted text; also checks that the count returned matches what was written.
template <class... Args>
std::wstring formatted(LPCWSTR format, Args... args) {
    // 1024 characters plus the terminator, the most the limit test shows wsprintfW writing.
    wchar_t buffer[1025];
    int count = wsprintfW(buffer, format, args...);
    EXPECT_EQ(count, static_cast<int>(std::wcslen(buffer))) << "for format " << format;
    return buffer;
}

struct FormatCase {
    std::wstring expected;
    std::wstring actual;
};

TEST(wsprintfW, FormatsLikeThePlatform) {
    // 0xDEADBEEF fits in 32 bits, so the same value serves both pointer sizes.
    void* pointer = reinterpret_cast<void*>(uintptr_t{0xDEADBEEF});
    // %p writes as many digits as a pointer has: 8 on 32-bit Windows, 16 on 64-bit.
    const std::wstring pointer_digits = sizeof(void*) == 8 ? L"00000000DEADBEEF" : L"DEADBEEF";
    // Besides the plain conversions: %u of -1 gives 4294967295, a null %s gives "(null)", %S
    // widens the narrow byte 0xE9 to U+00E9, and the last two cases are whole fatal messages in
    // the runtime's own format.
    const FormatCase cases[] = {
        {L"plain text", formatted(L"plain text")},
        {L"42 -42 7", formatted(L"%d %i %d", 42, -42, 7)},
        {L"-2147483648", formatted(L"%d", INT32_MIN)},
        {L"4294967295", formatted(L"%u", -1)},
        {L"ff BEEF", formatted(L"%x %X", 255, 0xBEEF)},
        {L"00001a2b", formatted(L"%08x", 0x1a2b)},
        {L"0xff", formatted(L"%#x", 255)},
        {L"   42|42   |-0042", formatted(L"%5d|%-5d|%05d", 42, 42, -42)},
        {L"007", formatted(L"%.3d", 7)},
        {L"wide narrow", formatted(L"%s %S", L"wide", "narrow")},
        {L"wide narrow", formatted(L"%ls %hs", L"wide", "narrow")},
        {L"  abc|abc  |ab", formatted(L"%5s|%-5s|%.2s", L"abc", L"abc", L"abc")},
        {L"(null)", formatted(L"%s", static_cast<const wchar_t*>(nullptr))},
        {L"caf\u00e9", formatted(L"%S", "caf\xe9")},
        {L"Zz", formatted(L"%c%C", L'Z', 'z')},
        {L"100% done", formatted(L"100%% done")},
        {pointer_digits, formatted(L"%p", pointer)},
        {L"Fatal error: read/write at 0x" + pointer_digits + L". At function 'IMAGE::putimage'",
         formatted(L"Fatal error: read/write at 0x%p. At function '%s'", pointer,
                   L"IMAGE::putimage")},
        {L"Fatal error: read/write at 0x0badf00d. At function 'newimage', construct PIMAGE "
         L"before 'initgraph'?",
         formatted(L"Fatal error: read/write at 0x%08x. At function 'newimage', construct PIMAGE "
                   L"before 'initgraph'?",
                   0x0badf00d)},
    };
    for (const FormatCase& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(wsprintfW, PointerFillsPointerWidth) {
    // Even a null pointer is written at full width: 16 digits where pointers have 8 bytes.
    EXPECT_EQ(formatted(L"%p", static_cast<void*>(nullptr)).size(), sizeof(void*) * 2);
}

TEST(wsprintfW, OutputStopsAt1024Characters) {
    std::wstring long_text(2000, L'x');
    wchar_t buffer[1100];
    std::wmemset(buffer, L'#', 1100);
    // The 2000 characters are cut to 1024, and the count returned is what was written.
    EXPECT_EQ(wsprintfW(buffer, L"%s", long_text.c_str()), 1024);
    EXPECT_EQ(std::wstring(buffer), long_text.substr(0, 1024));
    // The text plus its terminator fill buffer[0..1024], and buffer[1025] still holding '#' shows
    // nothing was written past that.
    EXPECT_EQ(buffer[1025], L'#');
}

}  // namespace

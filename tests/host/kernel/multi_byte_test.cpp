// MultiByteToWideChar for UTF-8: well-formed text decoded, each maximal ill-formed part one
// U+FFFD, nothing read past the given bytes, and the platform's refusals.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/win32.h"

namespace {

// Uses the two-call pattern: the first call, with a null buffer and zero size, returns the number
// of wide characters needed, and the second call fills a string of exactly that length and must
// report the same count. The byte count is explicit, so no terminating null is counted or written.
// For example, "Hi!" gives 3.
std::wstring decode(const std::string& bytes) {
    // An exact-size heap copy, so that a read past the end is caught by the address sanitizer.
    std::vector<char> input(bytes.begin(), bytes.end());
    const int size = static_cast<int>(input.size());
    const int count = MultiByteToWideChar(CP_UTF8, 0, input.data(), size, nullptr, 0);
    std::wstring wide(static_cast<size_t>(count), L'\0');
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, input.data(), size, wide.data(), count), count);
    return wide;
}

struct Case {
    const char* name;
    std::string bytes;
    std::wstring wide;
};

TEST(MultiByteToWideChar, DecodesUtf8AndReplacesEachIllFormedPart) {
    const Case cases[] = {
        {"ascii", "Hi!", L"Hi!"},
        {"two, three and four bytes", "\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80",
         L"\u00E9\u4E2D\U0001F600"},
        {"ends mid-sequence", "a\xE4\xB8", L"a\uFFFD"},
        {"ends on a lead byte", "a\xF0", L"a\uFFFD"},
        {"truncated in the middle",
         "\xE4\xB8"
         "b",
         L"\uFFFDb"},
        {"overlong slash", "\xC0\xAF", L"\uFFFD\uFFFD"},
        {"overlong three bytes", "\xE0\x80\xAF", L"\uFFFD\uFFFD\uFFFD"},
        {"lone continuations",
         "\x80\xBF"
         "x",
         L"\uFFFD\uFFFDx"},
        {"surrogate", "\xED\xA0\x80", L"\uFFFD\uFFFD\uFFFD"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", L"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"never valid bytes", "\xFE\xFF", L"\uFFFD\uFFFD"},
        {"largest", "\xF4\x8F\xBF\xBF", L"\U0010FFFF"},
    };
    // The case name goes into the failure message, so a failing row identifies itself.
    for (const Case& c : cases) EXPECT_EQ(decode(c.bytes), c.wide) << c.name;
}

TEST(MultiByteToWideChar, MinusOneCountsTheTerminatingNullAndStopsThere) {
    wchar_t wide[8];
    // With -1 the input is read up to and including its null. For "ab\xE4" that gives a, b, one
    // U+FFFD for the lead byte E4 (the null that follows it is not a continuation byte), and the
    // null itself: 4 in all.
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "ab\xE4", -1, nullptr, 0), 4);
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "ab\xE4", -1, wide, 8), 4);
    // Building the wstring from the array stops at the written null, so only the three decoded
    // characters are compared.
    EXPECT_EQ(std::wstring(wide), L"ab\uFFFD");
}

TEST(MultiByteToWideChar, RefusalsSetTheLastError) {
    wchar_t wide[2];
    struct Refusal {
        UINT code_page;
        DWORD flags;
        const char* text;
        int bytes;
        wchar_t* out;
        int out_count;
        DWORD error;
    };
    // Each row must return 0 and set its error. The rows are: a code page other than UTF-8, an
    // unknown flag, null input, a byte count of zero or below -1, three characters for a room of
    // two, and null output with a nonzero count. The last row uses MB_ERR_INVALID_CHARS, which
    // turns the 0x80 byte into a failure rather than a U+FFFD.
    const Refusal refusals[] = {
        {1252, 0, "a", 1, wide, 2, ERROR_INVALID_PARAMETER},
        {CP_UTF8, 0x1, "a", 1, wide, 2, ERROR_INVALID_FLAGS},
        {CP_UTF8, 0, nullptr, 1, wide, 2, ERROR_INVALID_PARAMETER},
        {CP_UTF8, 0, "a", 0, wide, 2, ERROR_INVALID_PARAMETER},
        {CP_UTF8, 0, "a", -2, wide, 2, ERROR_INVALID_PARAMETER},
        {CP_UTF8, 0, "abc", 3, wide, 2, ERROR_INSUFFICIENT_BUFFER},
        {CP_UTF8, 0, "a", 1, nullptr, 2, ERROR_INVALID_PARAMETER},
        {CP_UTF8, MB_ERR_INVALID_CHARS, "a\x80", 2, wide, 2, ERROR_NO_UNICODE_TRANSLATION},
    };
    for (const Refusal& r : refusals) {
        // The error is cleared before each call, so an error left by an earlier row cannot pass
        // for this row's error.
        SetLastError(0);
        EXPECT_EQ(MultiByteToWideChar(r.code_page, r.flags, r.text, r.bytes, r.out, r.out_count),
                  0);
        EXPECT_EQ(GetLastError(), r.error) << r.error;
    }
    // The same flag on well-formed input succeeds, so the last refusal row fails only because of
    // its 0x80 byte.
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, "ok", 2, wide, 2), 2);
}

}  // namespace

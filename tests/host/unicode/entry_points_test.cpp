// The same ill-formed UTF-8 and UTF-16 through every place that converts text: the kernel's
// decoder, drawn text, a window's title, a file's name on disk and typed text all come out as
// the same code points, each ill-formed part one U+FFFD.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/unicode/conversions.h"
#include "tests/host/gdi/text/text_test_support.h"
#include "tests/host/user/ui_thread.h"

#ifdef ZOR_WITH_SDL
#include <cstring>

#include "host/display/sdl/sdl_typed_text.h"
#endif

namespace {

namespace fs = std::filesystem;
using host::unicode::utf16_from_utf32;
using host::unicode::utf8_from_utf32;

// One row of the table: when utf8 is empty the case is given by wide, and code_points is what
// every entry point must produce.
struct Case {
    const char* name;
    std::string utf8;  // empty: the case is given as wide text
    std::wstring wide;
    std::u32string code_points;
};

std::wstring wide_of(const std::u32string& text) {
    // Each code point becomes exactly one wchar_t unit, which assumes wchar_t holds values past
    // 0xFFFF, as the 0x110000 case also needs.
    return std::wstring(text.begin(), text.end());
}

// Traced examples: in "\xC0\xAF\xE0\x80\xAF", C0 never begins a sequence and E0 cannot be followed
// by 80, so each of the five bytes is its own replacement, and in "\xED\xA0\x80", A0 cannot follow
// ED, giving three.
const Case kCases[] = {
    {"well-formed", "\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80", L"", U"\u00E9\u4E2D\U0001F600"},
    {"truncated", "a\xE4\xB8z", L"", U"a\uFFFDz"},
    {"truncated at the end", "a\xF0\x9F\x98", L"", U"a\uFFFD"},
    {"overlong", "\xC0\xAF\xE0\x80\xAF", L"", std::u32string(5, 0xFFFD)},
    {"encoded surrogate", "q\xED\xA0\x80", L"", U"q\uFFFD\uFFFD\uFFFD"},
    {"past U+10FFFF", "\xF4\x90\x80\x80", L"", std::u32string(4, 0xFFFD)},
    {"lone continuations", "\x80\xBFx", L"", U"\uFFFD\uFFFDx"},
    {"lone high surrogate", "", {L'a', wchar_t(0xD800), L'b'}, U"a\uFFFDb"},
    {"high surrogate at the end", "", {L'a', wchar_t(0xDBFF)}, U"a\uFFFD"},
    {"lone low surrogate", "", {wchar_t(0xDC00), L'c'}, U"\uFFFDc"},
    {"reversed pair", "", {wchar_t(0xDC00), wchar_t(0xD800)}, U"\uFFFD\uFFFD"},
    {"unit past U+10FFFF", "", {L'x', wchar_t(0x110000)}, U"x\uFFFD"},
};

// The text the wide entry points are given: for UTF-8, what the kernel decodes it to, as the
// runtime does before it calls them.
std::wstring wide_input(const Case& c) {
    if (c.utf8.empty()) return c.wide;
    const int size = static_cast<int>(c.utf8.size());
    // The first call, with no buffer, returns the number of wide units needed and the second fills
    // them in. The explicit byte count keeps a terminating zero out of the result.
    const int count = MultiByteToWideChar(CP_UTF8, 0, c.utf8.data(), size, nullptr, 0);
    std::wstring wide(static_cast<size_t>(count), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, c.utf8.data(), size, wide.data(), count);
    return wide;
}

class EveryEntryPoint : public testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp rewrites the XXXXXX in place, so each test gets a fresh folder that TearDown
        // removes with everything in it.
        char pattern[] = "/tmp/zor_unicode_XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder_ = pattern;
        window_ = ui_.create(WS_CAPTION | WS_VISIBLE, 40, 40, 200, 120);
        ASSERT_NE(window_, nullptr);
        ui_.settle();
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::vector<uint32_t> drawn(const std::wstring& text) {
        texttest::draw_plain(canvas_, font_, text, 4, 4);
        return canvas_.snapshot();
    }

    std::u32string title_after(const std::wstring& text) {
        // Besides returning what GetWindowTextW reads back, this checks that the title the display
        // shows has the same code points.
        EXPECT_TRUE(SetWindowTextW(window_, text.c_str()));
        ui_.settle();
        wchar_t read[64] = {};
        const int count = GetWindowTextW(window_, read, 64);
        EXPECT_EQ(host::unicode::utf32_from_wide(headless::state(window_).shown_title),
                  host::unicode::utf32_from_wide({read, static_cast<size_t>(count)}));
        return host::unicode::utf32_from_wide({read, static_cast<size_t>(count)});
    }

    // The bytes of the name on disk of a file created by that wide name.
    std::string name_on_disk(const std::wstring& name) {
        // The name is joined to the folder as wide text, so converting the name to bytes on disk
        // is left to CreateFileW.
        const std::wstring path = folder_.wstring() + L"/" + name;
        HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        EXPECT_NE(file, INVALID_HANDLE_VALUE);
        CloseHandle(file);
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_)) {
            names.push_back(entry.path().filename().native());
            // Every entry is removed after it is listed, so the folder is empty before the next
            // case and exactly one name is expected each time.
            fs::remove(entry.path());
        }
        EXPECT_EQ(names.size(), 1u);
        return names.empty() ? std::string() : names[0];
    }

    std::u16string typed_units(const std::wstring& text) {
        // Clearing the log first keeps characters from earlier cases out of the result.
        ui_.clear_log();
        headless::type_text(text.c_str());
        ui_.settle();
        std::u16string units;
        for (const usertest::Logged& c : ui_.logged(WM_CHAR)) {
            // Each WM_CHAR carries one UTF-16 unit, so the expected value, utf16_from_utf32 of the
            // code points, needs a character past U+FFFF to arrive as two messages holding a
            // surrogate pair.
            units += static_cast<char16_t>(c.wparam);
        }
        return units;
    }

    usertest::UiThread ui_;
    HWND window_ = nullptr;
    fs::path folder_;
    gditest::Canvas canvas_{160, 40};
    LOGFONTW font_ = texttest::describe_font(20, L"DejaVu Sans");
};

TEST_F(EveryEntryPoint, GivesTheSameCodePoints) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::wstring wide = wide_input(c);
        if (!c.utf8.empty()) {
            EXPECT_EQ(wide, wide_of(c.code_points)) << "kernel decoder";
        }

        // The expected picture is drawn from the code points themselves, and the ink check then
        // makes sure it is not blank, which would let any failed drawing match.
        const std::vector<uint32_t> expected_pixels = drawn(wide_of(c.code_points));
        EXPECT_GT(texttest::ink_of(canvas_, 0).count, 0);
        EXPECT_EQ(drawn(wide), expected_pixels) << "drawn text";

        EXPECT_EQ(title_after(wide), c.code_points) << "window title";
        // On disk the name must be the UTF-8 bytes of the expected code points, each ill-formed
        // part written as EF BF BD.
        EXPECT_EQ(name_on_disk(wide), utf8_from_utf32(c.code_points)) << "file name";
        EXPECT_EQ(typed_units(wide), utf16_from_utf32(c.code_points)) << "typed text";
    }
}

#ifdef ZOR_WITH_SDL
TEST(SdlTypedText, GivesTheSameCodePointsAsTheKernel) {
    for (const Case& c : kCases) {
        if (c.utf8.empty()) continue;  // SDL's text events carry UTF-8 only
        SCOPED_TRACE(c.name);
        SDL_TextInputEvent event = {};
        event.type = SDL_TEXTINPUT;
        // Strictly less leaves at least one byte of the zeroed buffer after the copy, so the event
        // text stays zero-terminated.
        ASSERT_LT(c.utf8.size(), sizeof event.text);
        std::memcpy(event.text, c.utf8.data(), c.utf8.size());
        EXPECT_EQ(host::typed_text(event), utf16_from_utf32(c.code_points));
    }
}
#endif

}  // namespace

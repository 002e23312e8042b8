// The window's title as the program sets it, and the close request a program can look at.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/headless_runtime.h"

namespace {

using testsupport::eventually;
using testsupport::HeadlessRuntime;

class Title : public HeadlessRuntime {
  protected:
    void SetUp() override {
        HeadlessRuntime::SetUp();
        initgraph(320, 240, 0);
    }
    // Polls because the back end applies the title after settitle returns, while the record read
    // at once by windowstate is updated immediately.
    static bool shown(const std::wstring& title) {
        return eventually([&] { return windowstate().shown_title == title; });
    }
};

TEST_F(Title, Utf8TitleReachesTheRecordAndTheBackEnd) {
    const std::wstring want = L"Malen \u2013 \u00fc \U0001F3A8";
    ASSERT_EQ(settitle("Malen \xe2\x80\x93 \xc3\xbc \xf0\x9f\x8e\xa8"), 0);
    EXPECT_EQ(windowstate().title, want) << "the record changes at once";
    EXPECT_TRUE(shown(want));
    // An empty title is accepted, and it must replace the previous one in the back end too.
    ASSERT_EQ(settitle(""), 0);
    EXPECT_TRUE(shown(L""));
}

TEST_F(Title, WideTitle) {
    ASSERT_EQ(settitle(L"Zeichnen"), 0);
    EXPECT_EQ(windowstate().title, L"Zeichnen");
    EXPECT_TRUE(shown(L"Zeichnen"));
}

TEST_F(Title, BadTextIsRefusedAndTheTitleStays) {
    ASSERT_EQ(settitle("kept"), 0);
    const char* bad[] = {
        "\xff",              // never a UTF-8 byte
        "a\xc3",             // cut short
        "\xc0\xaf",          // overlong
        "\xed\xa0\x80",      // a surrogate
        "\xf4\x90\x80\x80",  // past U+10FFFF
        "\xe2\x28\xa1",      // a continuation byte missing
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        // Each malformed sequence returns -2 and leaves the stored title untouched, as checked at
        // the end of this test.
        EXPECT_EQ(settitle(text), -2);
    }
    EXPECT_EQ(settitle(static_cast<const char*>(nullptr)), -2);
    EXPECT_EQ(settitle(static_cast<const wchar_t*>(nullptr)), -2);
    EXPECT_EQ(windowstate().title, L"kept");
}

TEST(TitleBeforeInitgraph, HasNoWindowToName) {
    // Before initgraph, settitle returns -1, which tells "no window" apart from the -2 for bad
    // text.
    EXPECT_EQ(settitle("early"), -1);
    EXPECT_EQ(settitle(L"early"), -1);
    EXPECT_EQ(closerequested(), 0);
}

class CloseRequest : public HeadlessRuntime {};

TEST_F(CloseRequest, TheCloseBoxOnlyRecordsTheRequest) {
    initgraph(320, 240, INIT_CLOSEREQUEST);
    EXPECT_EQ(closerequested(), 0);
    // With INIT_CLOSEREQUEST, the close box records a request instead of closing; the window still
    // exists afterwards.
    headless::press_close(window());
    ASSERT_TRUE(eventually([] { return closerequested() == 1; }));
    EXPECT_EQ(closerequested(), 1) << "reading leaves the request in place";
    EXPECT_TRUE(windowstate().exists);
    initgraph(320, 240, 0);
    EXPECT_EQ(closerequested(), 0) << "a later initgraph clears it";
}

}  // namespace

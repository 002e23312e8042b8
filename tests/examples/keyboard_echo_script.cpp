// The keyboard echo's script: keys with Shift, text from an input method (a character outside
// the basic plane, as a surrogate pair), Enter and Backspace.
#include <gtest/gtest.h>

#include "host/headless.h"
#include "host/win32.h"
#include "tests/examples/example_session.h"

TEST(Example, EchoesTypedTextAndShowsIt) {
    testing::internal::CaptureStdout();
    examples::ExampleSession session;
    headless::key_down(VK_SHIFT);
    session.typekey('H', L"H");
    headless::key_up(VK_SHIFT);
    session.typekey('I', L"i");
    session.typetext(L"\u00e9\U0001F600");
    session.typekey(VK_RETURN, L"\r");
    session.typekey('X', L"x");
    session.typekey(VK_BACK, L"\b");
    session.typekey('Z', L"z");
    session.step();
    session.checkpicture();
    EXPECT_EQ(session.end(), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Hi\u00e9\U0001F600\nx\b \bz\n");
}

// The button panel's script: a click on the card below the others raises it and lights it,
// Tab moves the focus on to the first card, Space lights that one.
#include <gtest/gtest.h>

#include "host/win32.h"
#include "tests/examples/example_session.h"

TEST(Example, ClicksAndKeysReachTheCards) {
    examples::ExampleSession session;
    session.click(340, 200);  // the third card, where no other card covers it
    session.step(2);          // one frame hands the click over, the next draws it
    session.typekey(VK_TAB, L"\t");
    session.step(2);
    session.typekey(VK_SPACE, L" ");
    session.step(2);
    session.checkpicture();
    EXPECT_EQ(session.end(), 0);
}

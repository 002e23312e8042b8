// keyisdown: keys held as the window saw them, system keys and the sides of modifiers
// included, and forgotten when the window loses the keyboard.
#include <gtest/gtest.h>

#include "tests/support/headless_runtime.h"
#include "tests/support/wine.h"

namespace {

// Why the tests below are left out under Wine.
constexpr const char* kWineKeyState =
    "Wine brings its key state in line with the X server's keyboard when the focus moves, and "
    "the X server never saw keys typed through SendInput, so Wine lets them go up; Windows "
    "keeps an injected key down until it is released";

using testsupport::HeadlessRuntime;

// Each test opens a 320 by 240 graph window. Because ASSERT_TRUE sits in a void helper, a failed
// wait ends only that helper and not the test.
class HeldKeys : public HeadlessRuntime {
  protected:
    void SetUp() override {
        HeadlessRuntime::SetUp();
        initgraph(320, 240, 0);
    }
    static void down(int key) {
        headless::key_down(key);
        ASSERT_TRUE(headless::wait_idle());
    }
    static void up(int key) {
        headless::key_up(key);
        ASSERT_TRUE(headless::wait_idle());
    }
};

TEST_F(HeldKeys, FollowPressAndRelease) {
    // VK_F10 is in the list, so the held state must cover system keys even though keys_test shows
    // they never reach the key queue.
    for (int key :
         {VK_LEFT, int{'A'}, int{'7'}, VK_F5, VK_SPACE, VK_NUMPAD3, VK_OEM_COMMA, VK_F10}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(keyisdown(key), 0);
        down(key);
        EXPECT_EQ(keyisdown(key), 1);
        up(key);
        EXPECT_EQ(keyisdown(key), 0);
    }
}

// One side of a modifier that is pressed, the plain code expected to read held with it, and the
// opposite side expected to stay up.
struct SidedCase {
    int pressed;
    int plain;
    int other_side;
};

TEST_F(HeldKeys, ModifiersAreHeldByTheirSideAndPlainName) {
    for (SidedCase c :
         {SidedCase{VK_LSHIFT, VK_SHIFT, VK_RSHIFT}, SidedCase{VK_RSHIFT, VK_SHIFT, VK_LSHIFT},
          SidedCase{VK_LCONTROL, VK_CONTROL, VK_RCONTROL},
          SidedCase{VK_RCONTROL, VK_CONTROL, VK_LCONTROL}, SidedCase{VK_LMENU, VK_MENU, VK_RMENU},
          SidedCase{VK_RMENU, VK_MENU, VK_LMENU}}) {
        SCOPED_TRACE(c.pressed);
        down(c.pressed);
        EXPECT_EQ(keyisdown(c.pressed), 1);
        EXPECT_EQ(keyisdown(c.plain), 1);
        EXPECT_EQ(keyisdown(c.other_side), 0);
        up(c.pressed);
        EXPECT_EQ(keyisdown(c.pressed), 0);
        EXPECT_EQ(keyisdown(c.plain), 0);
    }
}

// One press of a side queues one key-down and one key-up of the plain modifier.
TEST_F(HeldKeys, ASidePressedAloneQueuesOneKeyDown) {
    for (SidedCase c : {SidedCase{VK_RSHIFT, VK_SHIFT, VK_LSHIFT},
                        SidedCase{VK_RCONTROL, VK_CONTROL, VK_LCONTROL},
                        SidedCase{VK_LSHIFT, VK_SHIFT, VK_RSHIFT}}) {
        SCOPED_TRACE(c.pressed);
        // Drains whatever earlier cases left queued, so the three reads below see only this press.
        while (readkeycode() != 0) {
        }
        down(c.pressed);
        EXPECT_EQ(keyisdown(c.other_side), 0);
        up(c.pressed);
        // A side key is queued under its plain code: one down with the first-press flag, then one
        // up, then nothing more.
        EXPECT_EQ(readkeycode(), KEY_DOWN | KEY_FIRSTPRESS | c.plain);
        EXPECT_EQ(readkeycode(), KEY_UP | c.plain);
        EXPECT_EQ(readkeycode(), 0);
    }
}

// Releasing one side while the other is still down must not release the plain code.
TEST_F(HeldKeys, PlainModifierStaysDownWhileEitherSideIs) {
    down(VK_LSHIFT);
    down(VK_RSHIFT);
    up(VK_LSHIFT);
    EXPECT_EQ(keyisdown(VK_SHIFT), 1);
    EXPECT_EQ(keyisdown(VK_RSHIFT), 1);
    up(VK_RSHIFT);
    EXPECT_EQ(keyisdown(VK_SHIFT), 0);
}

TEST_F(HeldKeys, AKeyReleasedWhileTheWindowHadNoFocusReadsUp) {
    SKIP_UNDER_WINE(kWineKeyState);
    down(VK_UP);
    down(VK_LCONTROL);
    // Losing the keyboard makes held keys read up. The releases that follow reach no window, and a
    // key typed meanwhile is not counted.
    headless::deactivate(window());
    ASSERT_TRUE(headless::wait_idle());
    EXPECT_EQ(keyisdown(VK_UP), 0);
    EXPECT_EQ(keyisdown(VK_CONTROL), 0);
    up(VK_UP);  // reaches no window of ours
    up(VK_LCONTROL);
    down('B');
    EXPECT_EQ(keyisdown('B'), 0) << "the keyboard is elsewhere";
    up('B');
    // A click brings the window back; keys count again.
    headless::WindowState s = windowstate();
    // Clicking inside the client area gives the keyboard back to the window.
    headless::mouse_button(0, true, s.client.left + 5, s.client.top + 5);
    headless::mouse_button(0, false, s.client.left + 5, s.client.top + 5);
    down(VK_UP);
    EXPECT_EQ(keyisdown(VK_UP), 1);
    up(VK_UP);
}

TEST_F(HeldKeys, CodesOutsideTheTableReadUp) {
    // Negative codes, 256, a code with high bits set and INT_MIN each read 0.
    for (int key : {-1, 256, 0x10000 | 'A', -2147483647 - 1}) EXPECT_EQ(keyisdown(key), 0);
}

TEST_F(HeldKeys, TheSpecifiedKeyStateIsLeftAsItWas) {
    SKIP_UNDER_WINE(kWineKeyState);
    down(VK_DOWN);
    headless::deactivate(window());
    ASSERT_TRUE(headless::wait_idle());
    // key_state still holds 1 while keyisdown reads 0, so after the focus is lost keyisdown's
    // answer does not come from key_state alone.
    EXPECT_EQ(context().key_state[VK_DOWN].load(), 1) << "key_state keeps what the capture saw";
    EXPECT_EQ(keyisdown(VK_DOWN), 0);
}

}  // namespace

// Keys as a user types them: capture into the queue and the key state, the readers' codes,
// the freshness rule, looking ahead, and readkeyevent's modifiers.
#include <gtest/gtest.h>

#include <thread>

#include "runtime/input/event_queue.h"
#include "tests/support/headless_runtime.h"

namespace {

using testsupport::HeadlessRuntime;

class Keys : public HeadlessRuntime {
protected:
    void SetUp() override {
        HeadlessRuntime::SetUp();
        initgraph(320, 240, 0);
    }

    // Types and waits until the UI thread has queued it.
    static void type(int virtual_key, const wchar_t* text = nullptr) {
        // ASSERT_TRUE in a void helper ends only the helper on failure.
        headless::type_key(virtual_key, text);
        ASSERT_TRUE(headless::wait_idle());
    }

    // Makes the queued entries look as old as age_ms.
    static void age(uint32_t age_ms) {
        // The walk writes through its pointers, so every queued entry is made older in place. Each
        // later call ages the earlier entries again.
        zorcontext->key_queue->forEach([&](QueuedMessage* m) { m->time -= age_ms; });
    }
};

struct WaitkeyCase {
    const char* name;
    int virtual_key;
    const wchar_t* text;
    int expected;
    // Lets gtest print a failing case by its name rather than by its bytes.
    friend void PrintTo(const WaitkeyCase& c, std::ostream* os) { *os << c.name; }
};

class WaitkeyTable : public Keys, public ::testing::WithParamInterface<WaitkeyCase> {};

TEST_P(WaitkeyTable, ReturnsTheKeysValue) {
    type(GetParam().virtual_key, GetParam().text);
    EXPECT_EQ(waitkey(), GetParam().expected);
}

// Keys typed without text give 0x100 plus the virtual key, as VK_LEFT 0x25 gives 0x125. Keys typed
// with text give the character.
const WaitkeyCase kWaitkeyCases[] = {
    {"LetterGivesItsCharacter", 'A', L"a", 97},
    {"LeftArrow", VK_LEFT, nullptr, 0x125},
    {"F1", VK_F1, nullptr, 0x170},
    {"Delete", VK_DELETE, nullptr, 0x12E},
    {"Enter", VK_RETURN, L"\r", 13},
    {"Escape", VK_ESCAPE, L"\x1b", 27},
    {"F17IsPlain", VK_F17, nullptr, 128},
};

// Names each instance after its case.
INSTANTIATE_TEST_SUITE_P(Cases, WaitkeyTable, ::testing::ValuesIn(kWaitkeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Keys, FilteredCodesCarryKindAndFirstPress) {
    // A down, an auto-repeat down and an up of 'A'. Filter 1 returns key-downs and key-ups as kind
    // bits above the virtual key 0x41, where a first press adds 0x80000 over the repeat's 0x10041.
    headless::key_down('A', L"a");
    headless::key_down('A', L"a", true);
    headless::key_up('A');
    ASSERT_TRUE(headless::wait_idle());
    EXPECT_EQ(waitkeyfiltered(1), 0x90041);
    EXPECT_EQ(waitkeyfiltered(1), 0x10041) << "an auto-repeat is not a first press";
    EXPECT_EQ(waitkeyfiltered(1), 0x20041);
    EXPECT_EQ(readkeycode(), 0) << "the characters in between were consumed";
}

TEST_F(Keys, CharacterFilterSkipsKeyDownAndUp) {
    type('A', L"a");
    // Filter 2 returns the character 'a' (0x61) with its kind bits, skipping the key-down in front
    // of it and leaving the key-up queued.
    EXPECT_EQ(waitkeyfiltered(2), 0x40061);
    EXPECT_EQ(readkeycode(), 0x20041) << "only the entries in front were consumed";
}

TEST_F(Keys, PeekkeyLeavesTheKeyQueued) {
    type(VK_F1);
    // peekkey reports the waitkey-style code 0x170 with the down kind and removes nothing.
    EXPECT_EQ(peekkey(), 0x10170);
    EXPECT_EQ(peekkey(), 0x10170);
    EXPECT_EQ(readkeycode(), 0x90070) << "the decoded code, first press, no 0x100";
}

TEST_F(Keys, PeekkeyConsumesWhatIsNotAKeyPress) {
    // A modifier's down and up are not key presses, so peekkey drops them and still reports 0.
    headless::key_down(VK_SHIFT);
    headless::key_up(VK_SHIFT);
    ASSERT_TRUE(headless::wait_idle());
    EXPECT_EQ(peekkey(), 0);
    EXPECT_EQ(readkeycode(), 0) << "the modifier's entries were consumed";
}

TEST_F(Keys, StaleKeysAreIgnoredAndFreshOnesReturned) {
    type('X', L"x");
    age(1500);
    type('Y', L"y");
    // age shifts every queued entry, so x ends 2000 ms old and y 500 ms. waitkey skips x as stale
    // and returns y.
    age(500);
    EXPECT_EQ(waitkey(), 'y') << "x was typed 1500 ms before the wait, y 500 ms";
}

TEST_F(Keys, WaitkeyAfterTheWindowClosedReturnsMinusOne) {
    zorcontext->window_closed = 1;
    EXPECT_EQ(waitkey(), -1);
    KeyEvent e = readkeyevent();
    // The three fields sum to zero.
    EXPECT_EQ(e.key + e.kind + e.modifiers, 0u);
}

TEST_F(Keys, CloseRequestDuringTheWaitReturnsZero) {
    setclosehandler([] { zorcontext->close_requested = 1; });
    std::thread closer([] {
        // The delay lets waitkey start waiting before the close press. The handler only sets
        // close_requested, which makes waitkey return 0.
        Sleep(50);
        headless::press_close(zorcontext->hwnd);
    });
    EXPECT_EQ(waitkey(), 0);
    closer.join();
}

TEST_F(Keys, KeyStateFollowsTheCapture) {
    headless::key_down('Q', L"q");
    ASSERT_TRUE(headless::wait_idle());
    EXPECT_EQ(zorcontext->key_state['Q'].load(), 1);
    headless::key_up('Q');
    ASSERT_TRUE(headless::wait_idle());
    EXPECT_EQ(zorcontext->key_state['Q'].load(), 0);
}

// VK_F10 is neither queued nor left set in key_state after its release.
TEST_F(Keys, SystemKeysNeverReachTheQueue) {
    headless::key_down(VK_F10);
    headless::key_up(VK_F10);
    ASSERT_TRUE(headless::wait_idle());
    EXPECT_EQ(readkeycode(), 0);
    EXPECT_EQ(zorcontext->key_state[VK_F10].load(), 0);
}

TEST_F(Keys, ReadkeyeventReportsShiftWhileThePlatformHoldsIt) {
    // Shift is held while 'A' is typed, so all three events (Shift down 16, A down 65, character A
    // kind 4) carry modifier 0x100.
    headless::key_down(VK_SHIFT);
    headless::type_key('A', L"A");
    ASSERT_TRUE(headless::wait_idle());
    KeyEvent e = readkeyevent();
    EXPECT_EQ(e.key, 16u);
    EXPECT_EQ(e.kind, 1);
    EXPECT_EQ(e.modifiers, 0x100u);
    e = readkeyevent();
    EXPECT_EQ(e.key, 65u);
    EXPECT_EQ(e.kind, 1);
    EXPECT_EQ(e.modifiers, 0x100u);
    e = readkeyevent();
    EXPECT_EQ(e.key, 65u);
    EXPECT_EQ(e.kind, 4);
    EXPECT_EQ(e.modifiers, 0x100u);
    // Shift released where the window cannot see it: the platform reports it up.
    zorcontext->key_state[VK_SHIFT] = 1;
    headless::key_up(VK_SHIFT);
    ASSERT_TRUE(headless::wait_idle());
    // Set again after the captured release would have cleared it, so key_state claims Shift is
    // held while the platform reports it up. readkeyevent reports no modifier and writes 0 back
    // into key_state.
    zorcontext->key_state[VK_SHIFT] = 1;
    e = readkeyevent();
    EXPECT_EQ(e.key, 65u);
    EXPECT_EQ(e.kind, 2);
    EXPECT_EQ(e.modifiers, 0u);
    EXPECT_EQ(zorcontext->key_state[VK_SHIFT].load(), 0);
}

}  // namespace

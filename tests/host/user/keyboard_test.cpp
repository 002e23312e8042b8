// Key input as injected through the headless display: key messages, characters, system keys,
// key state and focus.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "tests/host/user/ui_thread.h"

namespace {

using usertest::Logged;
using usertest::UiThread;

// Bit 29 of a key message's lParam is the context code, which is set while Alt is held; the Alt+F4
// test expects it on the F4 system key-down.
constexpr LPARAM kBit29 = LPARAM{1} << 29;
// Bit 30 is the previous key state: it is clear on a first press, set on an auto-repeated
// key-down, and set on every key-up.
constexpr LPARAM kBit30 = LPARAM{1} << 30;
// Bit 31 is the transition state, which is set on key-up. The value is built as a DWORD so the
// shift into the top bit happens on an unsigned 32-bit value and not a signed int, and the
// widening to LPARAM keeps it 0x80000000.
constexpr LPARAM kBit31 = static_cast<LPARAM>(static_cast<DWORD>(1u << 31));

// Keeps every logged key message in its logged order. The range WM_KEYDOWN..WM_SYSCHAR covers the
// plain and system key-down, key-up, character and dead-character messages, so paint, focus and
// mouse entries drop out.
std::vector<Logged> keyboard_messages(UiThread& ui) {
    std::vector<Logged> found;
    for (const Logged& entry : ui.log()) {
        if (entry.message >= WM_KEYDOWN && entry.message <= WM_SYSCHAR) found.push_back(entry);
    }
    return found;
}

// Each test starts with a shown, captioned window and an empty log, so the counts a test checks
// come only from its own input.
class Keyboard : public testing::Test {
  protected:
    void SetUp() override {
        window_ = ui_.create(WS_CAPTION | WS_VISIBLE, 50, 50, 200, 150);
        ASSERT_NE(window_, nullptr);
        // Settling before clearing lets the messages caused by creating and showing the window be
        // handled first, so clearing removes them from the log.
        ui_.settle();
        ui_.clear_log();
    }

    UiThread ui_;
    HWND window_ = nullptr;
};

// One typed key must arrive as three messages in this order, with its character between the down
// and the up.
TEST_F(Keyboard, KeystrokeArrivesAsKeyDownCharKeyUpWithLparamBits) {
    headless::type_key('A', L"a");
    ui_.settle();
    auto keys = keyboard_messages(ui_);
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[0].message, WM_KEYDOWN);
    EXPECT_EQ(keys[0].wparam, WPARAM{'A'});
    EXPECT_EQ(keys[0].window, window_);
    EXPECT_EQ(keys[0].lparam & 0xFFFF, 1);           // repeat count
    EXPECT_EQ((keys[0].lparam >> 16) & 0xFF, 0x1E);  // scan code of A
    // On a first press both bits are clear: the key was up before, and it is going down.
    EXPECT_EQ(keys[0].lparam & (kBit30 | kBit31), 0);
    EXPECT_EQ(keys[1].message, WM_CHAR);
    EXPECT_EQ(keys[1].wparam, WPARAM{'a'});
    EXPECT_EQ(keys[2].message, WM_KEYUP);
    // On release both bits are set: the key was down before, and it is going up.
    EXPECT_EQ(keys[2].lparam & (kBit30 | kBit31), kBit30 | kBit31);
    EXPECT_EQ((keys[2].lparam >> 16) & 0xFF, 0x1E);
}

TEST_F(Keyboard, RepeatedKeyDownSetsThePreviousStateBit) {
    headless::key_down('B', L"b");
    // The third argument marks this press as an auto-repeat. Both key-downs carry text, so each
    // produces its own WM_CHAR.
    headless::key_down('B', L"b", true);
    headless::key_up('B');
    ui_.settle();
    auto downs = ui_.logged(WM_KEYDOWN);
    ASSERT_EQ(downs.size(), 2u);
    EXPECT_EQ(downs[0].lparam & kBit30, 0);
    EXPECT_EQ(downs[1].lparam & kBit30, kBit30);
    EXPECT_EQ(ui_.logged(WM_CHAR).size(), 2u);
}

// One row per test instance. The name becomes the instance's test name through the generator
// below.
struct ControlCase {
    const char* name;
    int modifier;  // 0: none
    int key;
    WPARAM character;
};

class ControlCharacters : public Keyboard, public testing::WithParamInterface<ControlCase> {};

// Keys given no text must still produce a WM_CHAR from the key itself. When a modifier is used, it
// is held around the whole keystroke. For example, Ctrl+A must give 1 and Ctrl+Z must give 26,
// which are the letters' places in the alphabet.
TEST_P(ControlCharacters, KeysWithoutTextStillTypeTheirCharacter) {
    const ControlCase& c = GetParam();
    if (c.modifier != 0) headless::key_down(c.modifier);
    headless::type_key(c.key);
    if (c.modifier != 0) headless::key_up(c.modifier);
    ui_.settle();
    auto chars = ui_.logged(WM_CHAR);
    ASSERT_EQ(chars.size(), 1u);
    EXPECT_EQ(chars[0].wparam, c.character);
}

// ctrl_z holds VK_LCONTROL instead of VK_CONTROL, which checks that one side of Ctrl is enough to
// make a control character.
INSTANTIATE_TEST_SUITE_P(Keys, ControlCharacters,
                         testing::Values(ControlCase{"backspace", 0, VK_BACK, 8},
                                         ControlCase{"tab", 0, VK_TAB, 9},
                                         ControlCase{"enter", 0, VK_RETURN, 13},
                                         ControlCase{"escape", 0, VK_ESCAPE, 27},
                                         ControlCase{"ctrl_a", VK_CONTROL, 'A', 1},
                                         ControlCase{"ctrl_z", VK_LCONTROL, 'Z', 26}),
                         [](const auto& info) { return std::string(info.param.name); });

// An arrow key has no character, unlike the keys above: it produces its key-down and no WM_CHAR.
TEST_F(Keyboard, KeysWithoutTextTypeNothing) {
    headless::type_key(VK_LEFT);
    ui_.settle();
    EXPECT_EQ(ui_.logged(WM_KEYDOWN).size(), 1u);
    EXPECT_TRUE(ui_.logged(WM_CHAR).empty());
}

// While Alt is down, both presses come as WM_SYSKEYDOWN (Alt first, F4 second) and neither comes
// as WM_KEYDOWN. The window does not handle them, so the close runs through WM_SYSCOMMAND,
// WM_CLOSE and WM_DESTROY.
TEST_F(Keyboard, AltF4ClosesThroughTheDefaultProcedure) {
    headless::key_down(VK_MENU);
    headless::key_down(VK_F4);
    // Settling here lets the close happen while both keys are still held; they are released only
    // after the window is gone.
    ui_.settle();
    headless::key_up(VK_F4);
    headless::key_up(VK_MENU);
    auto system = ui_.logged(WM_SYSKEYDOWN);
    ASSERT_EQ(system.size(), 2u);
    EXPECT_EQ(system[1].wparam, WPARAM{VK_F4});
    EXPECT_EQ(system[1].lparam & kBit29, kBit29);
    EXPECT_TRUE(ui_.logged(WM_KEYDOWN).empty());
    EXPECT_EQ(
        ui_.sequence({WM_SYSKEYDOWN, WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY}),
        (std::vector<UINT>{WM_SYSKEYDOWN, WM_SYSKEYDOWN, WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY}));
    EXPECT_FALSE(IsWindow(window_));
}

// Win32 keeps the key state per thread: it moves on as the thread retrieves input, so the
// window's thread sees Shift once it took the key-down, and a thread handling no input never does.
TEST_F(Keyboard, KeyStateIsTheRetrievingThreadsOwn) {
    // GetKeyState reads the calling thread's own key state. This lambda is run both on the UI
    // thread and on the test thread to compare the two.
    auto shift = [] { return GetKeyState(VK_SHIFT) & 0x8000; };
    headless::key_down(VK_LSHIFT);
    // The test thread injected the key but never retrieves input, so Shift reads up here, both now
    // and after the UI thread has taken it.
    EXPECT_EQ(GetKeyState(VK_SHIFT) & 0x8000, 0);
    ui_.settle();
    // ui_.run executes on the UI thread. That thread has taken the key-down by now, so both the
    // plain Shift code and the left side read down there.
    EXPECT_NE(ui_.run(shift), 0);
    EXPECT_NE(ui_.run([] { return GetKeyState(VK_LSHIFT) & 0x8000; }), 0);
    EXPECT_EQ(shift(), 0);
    EXPECT_EQ(GetKeyState(VK_LSHIFT) & 0x8000, 0);
    headless::key_up(VK_LSHIFT);
    ui_.settle();
    EXPECT_EQ(ui_.run(shift), 0);
    EXPECT_EQ(ui_.run([] { return GetKeyState(VK_LSHIFT) & 0x8000; }), 0);
    auto downs = ui_.logged(WM_KEYDOWN);
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].wparam, WPARAM{VK_SHIFT});  // messages name the plain modifier
}

// A side of Shift or Ctrl pressed alone: one key-down naming the plain modifier, the side told
// by the scan code (Shift) or the extended-key bit (Ctrl), and only that side reads down.
struct SideCase {
    // The side-specific key that is injected.
    int pressed;
    // The plain modifier code, which the key message must carry and which must read down while
    // either side is held.
    int plain;
    // The opposite side, which must keep reading up.
    int other_side;
    // The scan code expected in bits 16 to 23. Both sides of Ctrl share 0x1D, so for Ctrl only the
    // extended bit tells the sides apart.
    LPARAM scan_code;
    bool extended;
};

TEST_F(Keyboard, ASideOfAModifierAloneGivesOneKeyDownAndReadsApart) {
    // Bit 24 of a key message's lParam is the extended-key flag.
    constexpr LPARAM kExtended = LPARAM{1} << 24;
    const SideCase cases[] = {
        {VK_LSHIFT, VK_SHIFT, VK_RSHIFT, 0x2A, false},
        {VK_RSHIFT, VK_SHIFT, VK_LSHIFT, 0x36, false},
        {VK_LCONTROL, VK_CONTROL, VK_RCONTROL, 0x1D, false},
        {VK_RCONTROL, VK_CONTROL, VK_LCONTROL, 0x1D, true},
    };
    for (const SideCase& c : cases) {
        // Failures are tagged with the key code so the case that broke can be identified.
        SCOPED_TRACE(c.pressed);
        // The log is cleared each round, so the single key-down and key-up checked below belong to
        // this side only.
        ui_.clear_log();
        headless::key_down(c.pressed);
        ui_.settle();
        // The state is read on the UI thread, because that thread takes the input and its key
        // state is the one that moves.
        auto state = [&](int key) { return ui_.run([key] { return GetKeyState(key) & 0x8000; }); };
        EXPECT_NE(state(c.pressed), 0);
        EXPECT_NE(state(c.plain), 0);
        EXPECT_EQ(state(c.other_side), 0);
        headless::key_up(c.pressed);
        ui_.settle();
        EXPECT_EQ(state(c.pressed), 0);
        EXPECT_EQ(state(c.plain), 0);
        auto downs = ui_.logged(WM_KEYDOWN);
        ASSERT_EQ(downs.size(), 1u);
        EXPECT_EQ(downs[0].wparam, static_cast<WPARAM>(c.plain));
        EXPECT_EQ((downs[0].lparam >> 16) & 0xFF, c.scan_code);
        EXPECT_EQ((downs[0].lparam & kExtended) != 0, c.extended);
        ASSERT_EQ(ui_.logged(WM_KEYUP).size(), 1u);
    }
}

// Thousands of Shift presses while the window's thread takes them and another thread asks:
// each key message finds its own state, and the asking thread, which takes no input, never
// sees Shift down.
TEST_F(Keyboard, KeyStateStaysPerThreadUnderLoad) {
    // Every check inside the handler must agree with the message being handled. Any slip counts as
    // a mismatch rather than failing at once, so the loop always finishes.
    constexpr int kPresses = 3000;
    std::atomic<int> mismatches{0};
    std::atomic<int> handled{0};
    ui_.set_override([&](HWND, UINT message, WPARAM wparam, LPARAM) -> std::optional<LRESULT> {
        if ((message == WM_KEYDOWN || message == WM_KEYUP) && wparam == VK_SHIFT) {
            // By the time a Shift key-down is handled, Shift must already read down, and by the
            // time a key-up is handled it must read up.
            const bool down = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
            if (down != (message == WM_KEYDOWN)) ++mismatches;
            ++handled;
        }
        return std::nullopt;
    });
    std::atomic<bool> done{false};
    std::atomic<int> seen_down{0};
    // This thread polls its own key state as fast as it can and never retrieves input. Any read of
    // Shift as down means state leaked across threads.
    std::thread asker([&] {
        while (!done.load()) {
            if (GetKeyState(VK_SHIFT) & 0x8000) ++seen_down;
        }
    });
    for (int i = 0; i < kPresses; ++i) {
        headless::key_down(VK_LSHIFT);
        headless::key_up(VK_LSHIFT);
    }
    ASSERT_TRUE(headless::wait_idle(60000));  // a generous bound on a loaded machine
    done.store(true);
    asker.join();
    // The override captures these locals by reference, so it is removed before they go out of
    // scope.
    ui_.set_override(nullptr);
    // Each press produces one key-down and one key-up, so 3000 presses give 6000 handled messages.
    EXPECT_EQ(handled.load(), 2 * kPresses);
    EXPECT_EQ(mismatches.load(), 0);
    EXPECT_EQ(seen_down.load(), 0);
}

// Text is delivered as UTF-16 code units. U+00E9 fits in one unit. U+1F600 is split into a
// surrogate pair: 0x1F600 - 0x10000 = 0xF600, so the high unit is 0xD800 + (0xF600 >> 10) = 0xD83D
// and the low unit is 0xDC00 + (0xF600 & 0x3FF) = 0xDE00. That gives three WM_CHAR messages.
TEST_F(Keyboard, TextWithoutAKeyArrivesAsCharactersInUtf16) {
    headless::type_text(L"\u00e9\U0001F600");
    ui_.settle();
    auto chars = ui_.logged(WM_CHAR);
    ASSERT_EQ(chars.size(), 3u);
    EXPECT_EQ(chars[0].wparam, 0xE9u);
    EXPECT_EQ(chars[1].wparam, 0xD83Du);
    EXPECT_EQ(chars[2].wparam, 0xDE00u);
}

TEST_F(Keyboard, KeysGoToTheFocusWindow) {
    HWND other = ui_.create(WS_POPUP | WS_VISIBLE, 300, 300, 50, 50);
    ui_.settle();
    headless::type_key('C', L"c");  // the window shown last has the focus
    ui_.settle();
    ASSERT_EQ(ui_.logged(WM_KEYDOWN).size(), 1u);
    EXPECT_EQ(ui_.logged(WM_KEYDOWN)[0].window, other);
    // Focus is per thread, so it is set on the UI thread. SetFocus returns the window that had the
    // focus before, which here is the popup.
    EXPECT_EQ(ui_.run([&] { return SetFocus(window_); }), other);
    EXPECT_EQ(ui_.run([] { return GetFocus(); }), window_);
    EXPECT_EQ(GetFocus(), nullptr);  // focus belongs to the UI thread
    headless::type_key('D', L"d");
    ui_.settle();
    ASSERT_EQ(ui_.logged(WM_KEYDOWN).size(), 2u);
    EXPECT_EQ(ui_.logged(WM_KEYDOWN)[1].window, window_);
    // Moving the focus sends WM_KILLFOCUS to the window losing it before WM_SETFOCUS reaches the
    // window gaining it.
    EXPECT_EQ(ui_.sequence({WM_KILLFOCUS, WM_SETFOCUS}),
              (std::vector<UINT>{WM_KILLFOCUS, WM_SETFOCUS}));
}

}  // namespace

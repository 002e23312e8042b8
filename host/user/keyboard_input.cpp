// Keys and text from the back end, turned into key messages for the keyboard's target window.
#include "host/kernel/kernel_api.h"
#include "host/user/focus.h"
#include "host/user/key_state.h"
#include "host/user/user_api.h"
#include "host/user/window_manager_input.h"
#include "host/user/window_manager.h"

namespace host::input {
namespace {

// Bit positions in a key message's lParam: 24 is the extended-key flag, 29 the Alt context, 30 the
// previous key state and 31 the transition (set while the key goes up).
constexpr LPARAM kExtendedKey = LPARAM{1} << 24;
constexpr LPARAM kContextAlt = LPARAM{1} << 29;
constexpr LPARAM kPreviouslyDown = LPARAM{1} << 30;
constexpr LPARAM kReleasing = LPARAM{1} << 31;

// Right Ctrl and right Alt share the left keys' scan codes; the extended-key bit tells them
// apart, as on the platform.
bool is_extended(int virtual_key) {
    return virtual_key == VK_RCONTROL || virtual_key == VK_RMENU;
}

// Repeat count 1, scan code, extended-key, Alt context, previous state and transition bits.
LPARAM key_lparam(int virtual_key, int scan_code, bool alt, bool was_down, bool down) {
    // Bits 0 to 15 hold the repeat count of 1 and bits 16 to 23 the scan code, cut to its low
    // byte; scan code 0x1E gives 0x001E0001 before the flags are added.
    LPARAM bits = 1 | (LPARAM{scan_code & 0xFF} << 16);
    if (is_extended(virtual_key)) bits |= kExtendedKey;
    if (alt) bits |= kContextAlt;
    // A key-up always reports the key as down before, whatever the table said.
    if (was_down || !down) bits |= kPreviouslyDown;
    if (!down) bits |= kReleasing;
    // Passing through DWORD keeps only the low 32 bits, zero-extended where LPARAM is wider, so
    // bit 31 never turns into a sign.
    return static_cast<LPARAM>(static_cast<DWORD>(bits));
}

// Alt combinations and F10 are system keys, as is Alt itself; Ctrl+Alt is not.
UINT key_message(int plain, bool down, bool alt, bool control) {
    // Alt+F4 down gives WM_SYSKEYDOWN, Ctrl+Alt+A gives WM_KEYDOWN, and F10 alone gives
    // WM_SYSKEYDOWN.
    bool system = (alt && !control) || plain == VK_F10 || (plain == VK_MENU && !control);
    if (down) return system ? WM_SYSKEYDOWN : WM_KEYDOWN;
    return system ? WM_SYSKEYUP : WM_KEYUP;
}

void push_input(Window& target, InputMessage item) {
    target.owner->input.push_back(item);
    wake_owners();
}

}  // namespace

// The key table is updated even when no window takes the keystroke, so the event is dropped only
// after its state is kept.
void WindowManagerSink::key(int virtual_key, int scan_code, bool down, bool repeat) {
    WindowManager& wm = window_manager();
    std::lock_guard lock(wm.mutex);
    int plain = plain_key(virtual_key);
    // Alt is sampled before the table changes, so releasing Alt itself, or a key let go while Alt
    // was held, still carries the Alt context and comes out as a system key-up.
    bool alt_before = key_is_down(wm, VK_MENU);
    // A back-end repeat counts as previously down even when the table had the key up.
    bool was_down = record_key(wm, virtual_key, down) || repeat;
    bool alt = down ? key_is_down(wm, VK_MENU) : alt_before;
    bool control = key_is_down(wm, VK_CONTROL);
    Window* target = keyboard_target(wm);
    if (target == nullptr || target->owner == nullptr) return;
    MSG msg{target->handle(),
            key_message(plain, down, alt, control),
            static_cast<WPARAM>(plain),
            key_lparam(virtual_key, scan_code, alt, was_down, down),
            GetTickCount(),
            wm.cursor_pos};
    InputMessage item{msg};
    // This snapshot becomes the retrieving thread's key state once GetMessageW hands the item out.
    item.keys = wm.keys;
    ThreadQueue& queue = *target->owner;
    if (down) {
        // Each key-down gets the next serial and becomes the one typed text joins. A key-up sets
        // the serial to 0, so text arriving after a release becomes WM_CHAR messages instead.
        item.key_serial = wm.next_key_serial++;
        // Ctrl with Alt does not count, so Ctrl+Alt combinations are not marked as typing control
        // codes.
        item.control_held = control && !alt;
        queue.typing_serial = item.key_serial;
    } else {
        queue.typing_serial = 0;
    }
    push_input(*target, item);
}

// Text joins the open key-down if it is still queued, or the key-down GetMessageW already returned
// while that stays open. Otherwise each UTF-16 unit is queued as its own WM_CHAR with lParam 1.
void WindowManagerSink::text(const std::u16string& units) {
    WindowManager& wm = window_manager();
    std::lock_guard lock(wm.mutex);
    Window* target = keyboard_target(wm);
    if (target == nullptr || target->owner == nullptr || units.empty()) return;
    ThreadQueue& queue = *target->owner;
    if (queue.typing_serial != 0) {
        for (InputMessage& item : queue.input) {
            if (item.key_serial == queue.typing_serial) {
                item.text += units;
                return;
            }
        }
        if (queue.returned_key.open && queue.returned_key.serial == queue.typing_serial) {
            queue.returned_key.text += units;
            return;
        }
    }
    // A surrogate pair is split into two WM_CHAR messages, one for each unit.
    for (char16_t unit : units) {
        push_input(*target, InputMessage{MSG{target->handle(), WM_CHAR, unit, 1, GetTickCount(),
                                             wm.cursor_pos}});
    }
}

}  // namespace host::input

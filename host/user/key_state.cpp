// The key-state table input updates as it arrives, and GetKeyState, each thread's own view of it.
#include "host/user/key_state.h"

#include "host/user/user_api.h"

namespace host {
namespace {

void set_key(WindowManager& wm, int virtual_key, bool down) {
    uint8_t& entry = wm.keys[virtual_key & 0xFF];
    if (down && (entry & kKeyDown) == 0) entry ^= kKeyToggled;
    entry = down ? (entry | kKeyDown) : (entry & ~kKeyDown);
}

// The other side's code of a left/right modifier, or 0.
int counterpart(int virtual_key) {
    switch (virtual_key) {
        case VK_LSHIFT:
            return VK_RSHIFT;
        case VK_RSHIFT:
            return VK_LSHIFT;
        case VK_LCONTROL:
            return VK_RCONTROL;
        case VK_RCONTROL:
            return VK_LCONTROL;
        case VK_LMENU:
            return VK_RMENU;
        case VK_RMENU:
            return VK_LMENU;
        default:
            return 0;
    }
}

}  // namespace

int plain_key(int virtual_key) {
    switch (virtual_key) {
        case VK_LSHIFT:
        case VK_RSHIFT:
            return VK_SHIFT;
        case VK_LCONTROL:
        case VK_RCONTROL:
            return VK_CONTROL;
        case VK_LMENU:
        case VK_RMENU:
            return VK_MENU;
        default:
            return virtual_key;
    }
}

bool record_key(WindowManager& wm, int virtual_key, bool down) {
    int plain = plain_key(virtual_key);
    bool was_down = key_is_down(wm, virtual_key);
    set_key(wm, virtual_key, down);
    if (plain != virtual_key) {
        // The plain modifier stays down while either side is.
        int other = counterpart(virtual_key);
        set_key(wm, plain, down || key_is_down(wm, other));
    }
    return was_down;
}

bool key_is_down(const WindowManager& wm, int virtual_key) {
    return (wm.keys[virtual_key & 0xFF] & kKeyDown) != 0;
}

WPARAM mouse_key_flags(const WindowManager& wm) {
    WPARAM flags = 0;
    if (key_is_down(wm, VK_LBUTTON)) flags |= MK_LBUTTON;
    if (key_is_down(wm, VK_RBUTTON)) flags |= MK_RBUTTON;
    if (key_is_down(wm, VK_MBUTTON)) flags |= MK_MBUTTON;
    if (key_is_down(wm, VK_SHIFT)) flags |= MK_SHIFT;
    if (key_is_down(wm, VK_CONTROL)) flags |= MK_CONTROL;
    return flags;
}

}  // namespace host

short WINAPI GetKeyState(int virtual_key) {
    host::WindowManager& wm = host::window_manager();
    std::lock_guard lock(wm.mutex);
    // The calling thread's state, not the table's: Windows keeps the key state per thread, moved
    // on only as the thread retrieves input, so a thread that handles no input sees no key down.
    uint8_t entry = host::current_queue(wm).keys[virtual_key & 0xFF];
    int state = ((entry & host::kKeyDown) ? 0x8000 : 0) | ((entry & host::kKeyToggled) ? 1 : 0);
    return static_cast<short>(state);
}

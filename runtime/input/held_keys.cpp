// Held keys: set and cleared by key messages, left and right modifiers told apart by their
// scan code or extended-key bit, all cleared when the keyboard goes elsewhere.
#include "runtime/input/held_keys.h"

#include "runtime/core/graph_context.h"
#include "runtime/graphics.h"

namespace {

constexpr uint32_t kRightShiftScanCode = 0x36;
constexpr LPARAM kExtendedKey = LPARAM{1} << 24;

void setheld(int virtual_key, bool down) {
    zorcontext->held_keys[virtual_key & 0xFF].store(down ? 1 : 0, std::memory_order_relaxed);
}

bool held(int virtual_key) {
    return zorcontext->held_keys[virtual_key].load(std::memory_order_relaxed) != 0;
}

// The side of a modifier key message, or 0 for other keys.
int sidedkey(int virtual_key, LPARAM lparam) {
    bool right_side = (lparam & kExtendedKey) != 0;
    switch (virtual_key) {
        case VK_SHIFT:
            return ((static_cast<uint32_t>(lparam) >> 16) & 0xFF) == kRightShiftScanCode
                       ? VK_RSHIFT
                       : VK_LSHIFT;
        case VK_CONTROL:
            return right_side ? VK_RCONTROL : VK_LCONTROL;
        case VK_MENU:
            return right_side ? VK_RMENU : VK_LMENU;
        default:
            return 0;
    }
}

void recordkey(int virtual_key, LPARAM lparam, bool down) {
    int side = sidedkey(virtual_key, lparam);
    if (side == 0) {
        setheld(virtual_key, down);
        return;
    }
    setheld(side, down);
    // The plain modifier stays down while either side is.
    int left = side & ~1;
    setheld(virtual_key, held(left) || held(left + 1));
}

void clearall() {
    for (auto& key : zorcontext->held_keys) key.store(0, std::memory_order_relaxed);
}

// The keyboard went to `window`: still ours when it is the graph window or inside it.
bool insidegraph(HWND window) {
    for (HWND w = window; w != nullptr; w = GetParent(w))
        if (w == zorcontext->hwnd) return true;
    return false;
}

}  // namespace

void trackheldkeys(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            if (wparam < 256) recordkey(static_cast<int>(wparam), lparam, true);
            break;
        case WM_KEYUP:
        case WM_SYSKEYUP:
            if (wparam < 256) recordkey(static_cast<int>(wparam), lparam, false);
            break;
        case WM_KILLFOCUS:
            if (!insidegraph(reinterpret_cast<HWND>(wparam))) clearall();
            break;
        case WM_ACTIVATE:
            if (LOWORD(wparam) == WA_INACTIVE) clearall();
            break;
        default:
            break;
    }
}

int keyisdown(int virtual_key) {
    if (virtual_key < 0 || virtual_key > 255) return 0;
    switch (virtual_key) {
        case VK_LBUTTON:
            return (mousebuttons() & MOUSE_LEFT) != 0;
        case VK_RBUTTON:
            return (mousebuttons() & MOUSE_RIGHT) != 0;
        case VK_MBUTTON:
            return (mousebuttons() & MOUSE_MIDDLE) != 0;
        default:
            return held(virtual_key) ? 1 : 0;
    }
}

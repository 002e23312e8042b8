// Routing of queued window messages to the control tree rooted at root_control.
#include "runtime/controls/dispatch.h"

#include <cstdint>

#include "runtime/controls/control_base.h"
#include "runtime/core/graph_context.h"

namespace {

constexpr uint32_t DISPATCHED = 0x1;

// The button bits of a move are read now, when the entry is dispatched, not when it was queued.
int32_t heldButtons() {
    int32_t held = 0;
    if (zorcontext->key_state[VK_LBUTTON].load(std::memory_order_relaxed)) held |= zor::MOUSE_LEFT;
    if (zorcontext->key_state[VK_RBUTTON].load(std::memory_order_relaxed)) held |= zor::MOUSE_RIGHT;
    return held;
}

// The flag word for a mouse message, or 0 for messages that the controls never see.
int32_t mouseFlags(uint32_t message) {
    switch (message) {
        case WM_LBUTTONDOWN:
            return zor::MOUSE_PRESS | zor::MOUSE_LEFT;
        case WM_LBUTTONUP:
            return zor::MOUSE_RELEASE | zor::MOUSE_LEFT;
        case WM_RBUTTONDOWN:
            return zor::MOUSE_PRESS | zor::MOUSE_RIGHT;
        case WM_RBUTTONUP:
            return zor::MOUSE_RELEASE | zor::MOUSE_RIGHT;
        case WM_MOUSEMOVE:
            return zor::MOUSE_MOVE | heldButtons();
        default:
            return 0;
    }
}

void routeToRoot(zor::zorControlBase& root, const QueuedMessage& entry) {
    auto key = static_cast<int32_t>(entry.wparam);
    switch (entry.message) {
        case WM_KEYDOWN:
            root.dispatchKeyPress(key, 0);
            return;
        case WM_KEYUP:
            root.dispatchKeyRelease(key, 0);
            return;
        case WM_CHAR:
            root.dispatchCharInput(key, 0);
            return;
        default:
            break;
    }
    int32_t flags = mouseFlags(entry.message);
    if (flags == 0) return;
    auto position = static_cast<uint32_t>(entry.lparam);
    int32_t px = static_cast<int16_t>(position & 0xFFFF);
    int32_t py = static_cast<int16_t>(position >> 16);
    root.dispatchMouse(px, py, flags);
}

}  // namespace

void dispatchtocontrols(QueuedMessage* entry) {
    // Marked before it is looked at, so that kinds the controls ignore are marked too.
    if (entry->dispatched & DISPATCHED) return;
    entry->dispatched |= DISPATCHED;
    if (zorcontext->root_control) routeToRoot(*zorcontext->root_control, *entry);
}

// Keyboard capture: every key message of a runtime window is recorded and queued.
#include "runtime/input/key_capture.h"

#include "runtime/core/graph_context.h"
#include "runtime/input/event_queue.h"
#include "runtime/input/input_signal.h"

void capturekey(UINT message, WPARAM wparam, LPARAM lparam) {
    // key_state is indexed by virtual key, so only codes below 256 touch it; WM_CHAR, and any
    // other message, leaves it unchanged and is only queued.
    if (wparam < 256) {
        if (message == WM_KEYDOWN) zorcontext->key_state[wparam].store(1, std::memory_order_relaxed);
        if (message == WM_KEYUP) zorcontext->key_state[wparam].store(0, std::memory_order_relaxed);
    }
    QueuedMessage entry = {};
    entry.hwnd = zorcontext->hwnd;
    entry.message = message;
    entry.wparam = static_cast<uint32_t>(wparam);
    entry.lparam = static_cast<int32_t>(lparam);
    entry.time = GetTickCount();
    zorcontext->key_queue->push(entry);
    // Wakes a waiting key reader on the user thread at once instead of after its idle look.
    signalinput();
}

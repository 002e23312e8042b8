// The key readers of the user thread: decoding, looking ahead, and the waits that keep the
// window refreshed while they poll.
#include "runtime/controls/control_base.h"
#include "runtime/core/graph_context.h"
#include "runtime/core/graph_required.h"
#include "runtime/graphics.h"
#include "runtime/input/event_queue.h"
#include "runtime/input/input_signal.h"
#include "runtime/input/refresh_step.h"

namespace {

constexpr uint32_t kFreshnessMs = 1000;

bool inrange(uint32_t value, uint32_t low, uint32_t high) {
    return value >= low && value <= high;
}

bool iskeyentry(const QueuedMessage& entry) {
    return entry.message == WM_CHAR || entry.message == WM_KEYDOWN || entry.message == WM_KEYUP;
}

int decode(const QueuedMessage& entry) {
    int key = static_cast<int>(entry.wparam & 0xFFFF);
    if (entry.message == WM_CHAR) return KEY_CHAR | key;
    if (entry.message == WM_KEYUP) return KEY_UP | key;
    bool repeat = (static_cast<uint32_t>(entry.lparam) & (1u << 30)) != 0;
    return KEY_DOWN | key | (repeat ? 0 : KEY_FIRSTPRESS);
}

// Key-downs of keys that also type a character, and modifiers, are not key presses.
bool countsaskeypress(const QueuedMessage& entry) {
    if (entry.message == WM_CHAR) return true;
    if (entry.message != WM_KEYDOWN) return false;
    uint32_t key = entry.wparam;
    return !(inrange(key, 0, 32) || inrange(key, 48, 111) || inrange(key, 186, 222));
}

bool passesfilter(const QueuedMessage& entry, int filter) {
    if (entry.message == WM_CHAR) return (filter & KEYFILTER_CHARS) != 0;
    if (entry.message == WM_KEYDOWN || entry.message == WM_KEYUP)
        return (filter & KEYFILTER_KEYS) != 0;
    return false;
}

bool closed() {
    return zorcontext->window_closed.load(std::memory_order_relaxed) != 0;
}

// 0x100 marks the function keys and the page, cursor and editing keys in waitkey's result.
int waitkeyresult(int code) {
    uint32_t key = zorcontext->key_queue->last_popped.wparam;
    int result = code & 0xFFFF;
    if ((code & KEY_DOWN) && (inrange(key, 112, 127) || inrange(key, 33, 47))) result += 0x100;
    return result;
}

// Clears a modifier's entry the UI thread saw go up; true while it counts as held. The UI
// thread's held keys, not GetKeyState: that answers for the calling thread, which takes no input.
bool modifierheld(int virtual_key) {
    if (!keyisdown(virtual_key))
        zorcontext->key_state[virtual_key].store(0, std::memory_order_relaxed);
    return zorcontext->key_state[virtual_key].load(std::memory_order_relaxed) != 0;
}

}  // namespace

int readkeycode() {
    requiregraph(L"readkeycode");
    QueuedMessage entry;
    while (zorcontext->key_queue->pop(entry))
        if (iskeyentry(entry)) return decode(entry);
    return 0;
}

int peekkey() {
    requiregraph(L"peekkey");
    EventQueue& queue = *zorcontext->key_queue;
    QueuedMessage entry;
    while (queue.pop(entry)) {
        if (!countsaskeypress(entry)) continue;
        queue.unpop();
        if (entry.message == WM_CHAR) return KEY_CHAR | static_cast<int>(entry.wparam & 0xFFFF);
        if (inrange(entry.wparam, 112, 127))
            return KEY_DOWN | static_cast<int>(entry.wparam + 0x100);
        return KEY_DOWN | static_cast<int>(entry.wparam & 0xFFFF);
    }
    return 0;
}

int peekkeyfiltered(int filter) {
    requiregraph(L"peekkeyfiltered");
    EventQueue& queue = *zorcontext->key_queue;
    QueuedMessage entry;
    while (queue.pop(entry)) {
        if (!passesfilter(entry, filter)) continue;
        queue.unpop();
        return decode(entry);
    }
    return 0;
}

int waitkeyfiltered(int filter) {
    requiregraph(L"waitkeyfiltered");
    if (closed()) return -1;
    uint32_t start = GetTickCount();
    for (;;) {
        if (closed()) return 0;
        int found = filter != 0 ? peekkeyfiltered(filter) : peekkey();
        if (found != 0) {
            int code = readkeycode();
            uint32_t captured = zorcontext->key_queue->last_popped.time;
            // Unsigned arithmetic: the tick count wraps.
            if (code != 0 && start < captured + kFreshnessMs)
                return filter != 0 ? code : waitkeyresult(code);
        }
        if (closed() || closerequested()) return 0;
        refreshstep();
        // A stale key was dropped: more may be queued behind it, so look again soon.
        waitforinput(found != 0 ? 1 : kIdleLookMs);
        if (closed()) return 0;
    }
}

int waitkey() {
    requiregraph(L"waitkey");
    return waitkeyfiltered(0);
}

KeyEvent readkeyevent() {
    requiregraph(L"readkeyevent");
    KeyEvent event = {};
    if (closed()) return event;
    int code;
    while ((code = readkeycode()) == 0) {
        if (closed() || closerequested()) return event;
        refreshstep();
        waitforinput(kIdleLookMs);
        if (closed()) return KeyEvent{};
    }
    event.kind = (code & KEY_DOWN) ? KEYEVENT_DOWN : (code & KEY_UP) ? KEYEVENT_UP : KEYEVENT_CHAR;
    event.key = static_cast<uint32_t>(code & 0xFFFF);
    if (modifierheld(VK_CONTROL)) event.modifiers |= KEYMOD_CTRL;
    if (modifierheld(VK_SHIFT)) event.modifiers |= KEYMOD_SHIFT;
    return event;
}

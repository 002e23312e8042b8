// Read-only views of the window manager for the test API, and the idle wait.
#include "host/user/window_inspection.h"

#include <chrono>

#include "host/user/backend_sync.h"
#include "host/user/painting.h"
#include "host/user/window_manager.h"

namespace host {
namespace {

// A thread counts as idle only while blocked in GetMessageW with no posted, input or sent message.
// It must also have no quit pending, no window needing paint and no window changes still to push
// to the back end.
bool is_idle(WindowManager& wm, const ThreadQueue& queue) {
    return queue.waiting && queue.posted.empty() && queue.input.empty() && queue.sent.empty() &&
           !queue.quit && window_needing_paint(wm, queue) == nullptr &&
           !has_pending_changes(wm, queue);
}

bool all_owners_idle(WindowManager& wm) {
    for (const auto& [thread, queue] : wm.queues) {
        // Threads that own no window are left out, so a worker thread that never waits cannot hold
        // this up.
        if (queue->window_count > 0 && !is_idle(wm, *queue)) return false;
    }
    return true;
}

}  // namespace

bool inspect_window(HWND window, WindowFacts& out) {
    WindowManager& wm = window_manager();
    std::lock_guard lock(wm.mutex);
    Window* record = find_window(wm, window);
    if (record == nullptr || record->is_desktop) return false;
    Window* capture = find_window(wm, wm.capture);
    // shown requires the window and every ancestor to be visible. Both rectangles are in screen
    // coordinates.
    out = WindowFacts{record->title,
                      record->window_class->name,
                      record->style,
                      record->ex_style,
                      shown_on_screen(*record),
                      client_on_screen(wm, *record),
                      outer_on_screen(wm, *record),
                      root_of(*record).handle(),
                      capture == record};
    return true;
}

std::vector<HWND> top_level_windows() {
    WindowManager& wm = window_manager();
    std::lock_guard lock(wm.mutex);
    std::vector<HWND> handles;
    // Follows the order of top_levels, where topmost windows come first.
    for (Window* window : wm.top_levels) handles.push_back(window->handle());
    return handles;
}

bool wait_owner_threads_idle(int timeout_ms) {
    WindowManager& wm = window_manager();
    // The deadline uses steady_clock, so changes to the wall clock do not stretch or cut the wait.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    std::unique_lock lock(wm.mutex);
    // Threads announce going idle; the short slices also catch any change that does not.
    while (!all_owners_idle(wm)) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        // wait_for releases the mutex while sleeping, so owner threads can run and report idleness
        // meanwhile.
        wm.changed.wait_for(lock, std::chrono::milliseconds(5));
    }
    return true;
}

}  // namespace host

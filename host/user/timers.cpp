// SetTimer and KillTimer, and the due-timer search behind WM_TIMER. A timer never has more
// than one WM_TIMER outstanding: the message is made when GetMessageW finds the timer due.
#include "host/user/timers.h"

#include <algorithm>

#include "host/kernel/kernel_api.h"
#include "host/user/user_api.h"
#include "host/user/window_manager.h"

namespace host {
namespace {

// A timer is identified by its window and id together; thread timers all have a null window.
Timer* find_timer(ThreadQueue& queue, HWND window, UINT_PTR id) {
    auto it = std::find_if(queue.timers.begin(), queue.timers.end(),
                           [&](const Timer& t) { return t.window == window && t.id == id; });
    return it != queue.timers.end() ? &*it : nullptr;
}

// The queue a timer lives in: the window's owner, or the calling thread for a null window.
ThreadQueue* timer_queue(WindowManager& wm, HWND window) {
    // An invalid handle, or a window without an owner thread, gives null, and the caller then
    // fails.
    if (window == nullptr) return &current_queue(wm);
    Window* record = checked_window(wm, window);
    return record != nullptr ? record->owner : nullptr;
}

}  // namespace

// Takes the timer due earliest. It is rescheduled from now, not from its old due time, so a late
// timer gives a single message instead of a burst. With period 100, due 1000 and found at 1350,
// the next due time is 1450.
std::optional<MSG> take_due_timer(ThreadQueue& queue, int64_t now) {
    auto due = std::min_element(queue.timers.begin(), queue.timers.end(),
                                [](const Timer& a, const Timer& b) { return a.due_ms < b.due_ms; });
    if (due == queue.timers.end() || due->due_ms > now) return std::nullopt;
    due->due_ms = now + due->period;
    // pt is left empty for take_next to fill in. lParam carries the callback so that
    // DispatchMessageW can call it.
    return MSG{due->window,    WM_TIMER, due->id, reinterpret_cast<LPARAM>(due->proc),
               GetTickCount(), {}};
}

// Returns -1 when there are no timers and 0 when one is already overdue.
int time_to_next_timer(const ThreadQueue& queue, int64_t now) {
    if (queue.timers.empty()) return -1;
    int64_t next = queue.timers.front().due_ms;
    for (const Timer& t : queue.timers) next = std::min(next, t.due_ms);
    return static_cast<int>(std::max<int64_t>(next - now, 0));
}

bool is_timer_proc(const ThreadQueue& queue, HWND window, UINT_PTR id, TIMERPROC proc) {
    return std::any_of(queue.timers.begin(), queue.timers.end(), [&](const Timer& t) {
        return t.window == window && t.id == id && t.proc == proc;
    });
}

}  // namespace host

UINT_PTR WINAPI SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC timer_proc) {
    host::WindowManager& wm = host::window_manager();
    std::lock_guard lock(wm.mutex);
    host::ThreadQueue* queue = host::timer_queue(wm, window);
    if (queue == nullptr) return 0;
    // A thread timer ignores the id passed in and takes the queue's next counter value.
    if (window == nullptr) id = queue->next_thread_timer_id++;
    // Periods below USER_TIMER_MINIMUM are raised to it.
    DWORD period = std::max<DWORD>(elapse, USER_TIMER_MINIMUM);
    int64_t due = host::now_ms() + period;
    // Setting the same window and id again replaces that timer and restarts its period.
    if (host::Timer* existing = host::find_timer(*queue, window, id)) {
        *existing = host::Timer{window, id, period, due, timer_proc};
    } else {
        queue->timers.push_back(host::Timer{window, id, period, due, timer_proc});
    }
    // The owner may be waiting with a longer time-out.
    host::wake_owners();
    // A window timer set with id 0 is stored under 0 but reported as 1.
    return window == nullptr ? id : (id != 0 ? id : 1);
}

BOOL WINAPI KillTimer(HWND window, UINT_PTR id) {
    host::WindowManager& wm = host::window_manager();
    std::lock_guard lock(wm.mutex);
    host::ThreadQueue* queue = host::timer_queue(wm, window);
    if (queue == nullptr) return FALSE;
    // An unknown timer fails with ERROR_INVALID_PARAMETER.
    if (host::find_timer(*queue, window, id) == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // WM_TIMER is made only when a message is retrieved, so removing the timer stops further
    // messages. A message already retrieved fails the is_timer_proc check in DispatchMessageW, so
    // its callback is not called.
    std::erase_if(queue->timers,
                  [&](const host::Timer& t) { return t.window == window && t.id == id; });
    return TRUE;
}

// The timers of a thread's queue: which one is due and how long until the next.
#pragma once

#include <optional>

#include "host/user/thread_queue.h"

namespace host {

// WM_TIMER for the first timer that is due, re-armed for its next period; nothing if none is.
std::optional<MSG> take_due_timer(ThreadQueue& queue, int64_t now);
// Milliseconds until the next timer is due (0 if one is), or -1 without timers.
int time_to_next_timer(const ThreadQueue& queue, int64_t now);
// Whether (window, id, proc) names a live timer of the queue; DispatchMessageW only calls
// timer procedures it finds here.
bool is_timer_proc(const ThreadQueue& queue, HWND window, UINT_PTR id, TIMERPROC proc);

}  // namespace host

// Bringing the back end up to date with the window manager's records. Only a window's owner
// thread talks to the back end about it, so every change made on another thread waits here.
#pragma once

#include "host/user/window_manager.h"

namespace host {

// What the back end should show of a top-level window according to the records.
NativeState desired_native_state(WindowManager& wm, Window& window);
// Whether a top-level window of this queue's thread has changes the back end has not seen.
bool has_pending_changes(WindowManager& wm, const ThreadQueue& queue);
// Applies every pending change of the calling thread's windows (native windows, placement,
// pixels); call without holding the lock.
void sync_current_thread();

}  // namespace host

/*
 * wake increments a counter under the mutex and wakes every waiter; wait ends once that counter
 * differs from the count this thread last recorded.
 */
#include "host/display/wake_signal.h"

#include <chrono>

namespace host {
namespace {

thread_local uint64_t seen_wakes = 0;

}  // namespace

void WakeSignal::wake() {
    {
        std::lock_guard lock(mutex_);
        ++wakes_;
    }
    woken_.notify_all();
}

void WakeSignal::wait(int timeout_ms) {
    std::unique_lock lock(mutex_);
    auto woken = [&] { return wakes_ != seen_wakes; };
    if (timeout_ms < 0) {
        woken_.wait(lock, woken);
    } else {
        woken_.wait_for(lock, std::chrono::milliseconds(timeout_ms), woken);
    }
    // Recorded on timeout too.
    seen_wakes = wakes_;
}

}  // namespace host

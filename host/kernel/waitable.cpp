// Signalled state of events and timers. A timer needs no thread of its own: its due time is
// applied whenever the state is looked at, and a waiter sleeps until that due time at the latest.
#include "host/kernel/waitable.h"

#include <algorithm>

namespace host {

Waitable::Waitable(bool manual_reset, bool signalled)
    : manual_reset_(manual_reset), signalled_(signalled) {}

void Waitable::set() {
    std::lock_guard lock(mutex_);
    signalled_ = true;
    changed_.notify_all();
}

void Waitable::reset() {
    std::lock_guard lock(mutex_);
    signalled_ = false;
}

void Waitable::arm(MonotonicClock::time_point due, MonotonicClock::duration period) {
    std::lock_guard lock(mutex_);
    signalled_ = false;
    due_ = due;
    period_ = period;
    changed_.notify_all();
}

bool Waitable::wait_until(std::optional<MonotonicClock::time_point> deadline) {
    std::unique_lock lock(mutex_);
    for (;;) {
        MonotonicClock::time_point now = MonotonicClock::now();
        apply_due_time(now);
        if (signalled_) {
            if (!manual_reset_) signalled_ = false;
            return true;
        }
        if (deadline && now >= *deadline) return false;
        std::optional<MonotonicClock::time_point> wake = next_wake(deadline);
        if (wake) {
            changed_.wait_until(lock, *wake);
        } else {
            changed_.wait(lock);
        }
    }
}

void Waitable::apply_due_time(MonotonicClock::time_point now) {
    if (!due_ || now < *due_) return;
    signalled_ = true;
    if (period_ <= MonotonicClock::duration::zero()) {
        due_.reset();
        return;
    }
    // Periods missed while nobody looked signal once, as a single periodic tick would.
    auto missed = (now - *due_) / period_;
    *due_ += (missed + 1) * period_;
}

std::optional<MonotonicClock::time_point> Waitable::next_wake(
    std::optional<MonotonicClock::time_point> deadline) const {
    if (!due_) return deadline;
    if (!deadline) return due_;
    return std::min(*due_, *deadline);
}

bool refuse_object_name(LPCWSTR name) {
    if (name == nullptr) return false;
    SetLastError(ERROR_INVALID_PARAMETER);
    return true;
}

}  // namespace host

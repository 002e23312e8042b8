// The signalled state shared by events and waitable timers, with precise waits on the
// monotonic clock.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>

#include "host/kernel/kernel_handles.h"

namespace host {

using MonotonicClock = std::chrono::steady_clock;

class Waitable {
  public:
    Waitable(bool manual_reset, bool signalled);

    void set();
    void reset();
    // Clears the signalled state; it is set again at due and, with a period, every period after.
    void arm(MonotonicClock::time_point due, MonotonicClock::duration period);
    // True when signalled before the deadline (none: wait for ever); an auto-reset object is
    // reset by the wait it satisfies.
    bool wait_until(std::optional<MonotonicClock::time_point> deadline);

  private:
    void apply_due_time(MonotonicClock::time_point now);
    std::optional<MonotonicClock::time_point> next_wake(
        std::optional<MonotonicClock::time_point> deadline) const;

    std::mutex mutex_;
    std::condition_variable changed_;
    const bool manual_reset_;
    bool signalled_;
    std::optional<MonotonicClock::time_point> due_;
    MonotonicClock::duration period_{};
};

// Objects here are private to the process: a name, which would promise sharing, is refused
// (true, with ERROR_INVALID_PARAMETER).
bool refuse_object_name(LPCWSTR name);

using EventHandle = KernelHandle<Waitable, 0x4B455654>;  // "KEVT"
using TimerHandle = KernelHandle<Waitable, 0x4B544D52>;  // "KTMR"

}  // namespace host

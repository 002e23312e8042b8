// A wake-up that any thread sends to the threads waiting for events on a display. Each thread
// remembers the wakes it has seen, so one sent just before its wait is not lost.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace host {

class WakeSignal {
  public:
    void wake();
    // Returns at a wake this thread has not seen yet, or after timeout_ms (negative: no limit).
    void wait(int timeout_ms);

  private:
    std::mutex mutex_;
    std::condition_variable woken_;
    uint64_t wakes_ = 0;
};

}  // namespace host

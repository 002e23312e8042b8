// The processor time one thread has used, read from another thread, for tests that tell a
// thread that sleeps from one that spins.
#pragma once

#include <cstdint>

namespace testsupport {

class ThreadClock {
  public:
    // The clock of the calling thread.
    ThreadClock();
    ~ThreadClock();
    ThreadClock(const ThreadClock&) = delete;
    ThreadClock& operator=(const ThreadClock&) = delete;

    // Milliseconds of processor time the thread has used so far.
    double milliseconds() const;

  private:
    uintptr_t id_;
};

}  // namespace testsupport

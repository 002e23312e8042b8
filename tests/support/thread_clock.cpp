// ThreadClock on POSIX: the thread's processor-time clock.
#include "tests/support/thread_clock.h"

#include <pthread.h>

#include <ctime>

namespace testsupport {

ThreadClock::ThreadClock() {
    clockid_t clock = CLOCK_THREAD_CPUTIME_ID;
    // If the call fails, the clock stays CLOCK_THREAD_CPUTIME_ID, which measures whichever thread
    // later calls milliseconds().
    pthread_getcpuclockid(pthread_self(), &clock);
    id_ = static_cast<uintptr_t>(clock);
}

ThreadClock::~ThreadClock() = default;

double ThreadClock::milliseconds() const {
    timespec t{};
    clock_gettime(static_cast<clockid_t>(id_), &t);
    // tv_sec 2 with tv_nsec 500000 gives 2000.5 milliseconds.
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

}  // namespace testsupport

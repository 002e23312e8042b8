// ThreadClock on Windows: the kernel and user times of a handle to the thread.
#include "tests/support/thread_clock.h"

#include <windows.h>

namespace testsupport {
namespace {

double milliseconds_of(const FILETIME& time) {
    ULARGE_INTEGER ticks;
    ticks.LowPart = time.dwLowDateTime;
    ticks.HighPart = time.dwHighDateTime;
    return static_cast<double>(ticks.QuadPart) / 1e4;  // 100 ns ticks
}

}  // namespace

ThreadClock::ThreadClock() {
    // GetCurrentThread is a pseudo handle that names whichever thread uses it.
    HANDLE thread = nullptr;
    DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &thread, 0, FALSE,
                    DUPLICATE_SAME_ACCESS);
    id_ = reinterpret_cast<uintptr_t>(thread);
}

ThreadClock::~ThreadClock() {
    CloseHandle(reinterpret_cast<HANDLE>(id_));
}

double ThreadClock::milliseconds() const {
    FILETIME created, ended, kernel, user;
    if (!GetThreadTimes(reinterpret_cast<HANDLE>(id_), &created, &ended, &kernel, &user)) return -1;
    return milliseconds_of(kernel) + milliseconds_of(user);
}

}  // namespace testsupport

// Shortcuts of the headless runtime fixture.
#include "tests/support/headless_runtime.h"

#include <chrono>
#include <thread>

namespace testsupport {

// The condition is tested before the deadline, so a condition that already holds passes even with
// a timeout of 0. Between polls the calling thread sleeps about a millisecond.
bool eventually(const std::function<bool()>& condition, int timeout_ms) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace testsupport

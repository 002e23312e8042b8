// Reads ZOR_DISABLE_FAST once, on first use, and keeps the answer switchable at run time.
#include "runtime/image/fast_paths.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace {

enum : int { kUnknown = -1, kOff = 0, kOn = 1 };
std::atomic<int> faststate{kUnknown};

int statefromenvironment() {
    const char* value = std::getenv("ZOR_DISABLE_FAST");
    return value != nullptr && std::strcmp(value, "1") == 0 ? kOff : kOn;
}

}  // namespace

bool fastpathsenabled() {
    int state = faststate.load(std::memory_order_relaxed);
    if (state == kUnknown) {
        state = statefromenvironment();
        faststate.store(state, std::memory_order_relaxed);
    }
    return state == kOn;
}

void setfastpathsenabled(bool enabled) {
    faststate.store(enabled ? kOn : kOff, std::memory_order_relaxed);
}

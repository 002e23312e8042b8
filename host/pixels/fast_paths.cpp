// Reads ZOR_DISABLE_FAST on first use and keeps the answer switchable at run time.
#include "host/pixels/fast_paths.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace host::pixels {
namespace {

enum : int { kUnknown = -1, kOff = 0, kOn = 1 };
std::atomic<int> state{kUnknown};

int state_from_environment() {
    const char* value = std::getenv("ZOR_DISABLE_FAST");
    return value != nullptr && std::strcmp(value, "1") == 0 ? kOff : kOn;
}

}  // namespace

bool fast_paths_enabled() {
    int current = state.load(std::memory_order_relaxed);
    if (current == kUnknown) {
        current = state_from_environment();
        state.store(current, std::memory_order_relaxed);
    }
    return current == kOn;
}

void set_fast_paths(bool enabled) {
    state.store(enabled ? kOn : kOff, std::memory_order_relaxed);
}

}  // namespace host::pixels

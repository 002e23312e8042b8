// Waiting and waking. The pump thread sleeps in SDL's own wait, which a user event pushed from
// any thread ends; other threads that wait for messages sleep on a condition variable.
#include "host/display/sdl/sdl_back_end.h"

namespace host {

bool SdlDisplay::is_pump_thread() const {
    return is_open_.load(std::memory_order_acquire) &&
           pump_thread_.load() == std::this_thread::get_id();
}

void SdlDisplay::wait_events(int timeout_ms) {
    if (is_pump_thread()) {
        pump_events(timeout_ms);
    } else {
        wakes_.wait(timeout_ms);
    }
}

void SdlDisplay::pump_events(int timeout_ms) {
    SDL_Event event;
    int got = timeout_ms < 0 ? SDL_WaitEvent(&event) : SDL_WaitEventTimeout(&event, timeout_ms);
    if (got == 0) return;
    do {
        translate(event);
    } while (SDL_PollEvent(&event) != 0);
}

void SdlDisplay::wake() {
    wakes_.wake();
    if (is_open_.load(std::memory_order_acquire)) push_wake_event();
}

// One wake event in SDL's queue at a time is enough: it stays there until the pump thread's
// next wait takes it, which then returns at once.
void SdlDisplay::push_wake_event() {
    if (wake_event_queued_.exchange(true)) return;
    SDL_Event event{};
    event.type = wake_event_type_;
    if (SDL_PushEvent(&event) != 1) wake_event_queued_.store(false);
}

}  // namespace host

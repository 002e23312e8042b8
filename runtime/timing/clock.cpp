// The runtime clock (seconds since first use), the waitable-timer sleep and the frame meter.
#include "runtime/timing/clock.h"

#include "runtime/core/graph_context.h"
#include "runtime/graphics.h"

TimingState timingstate;

double clockseconds() {
    LARGE_INTEGER now;
    // A clock_base of 0 marks the first call, which takes this reading as time zero and returns 0;
    // resetcontext zeroes it at the first initgraph, so the clock restarts there.
    if (zorcontext->clock_base == 0) {
        // Pinning the thread buys nothing on processors with an invariant counter.
        QueryPerformanceCounter(&now);
        LARGE_INTEGER frequency;
        QueryPerformanceFrequency(&frequency);
        zorcontext->clock_base = now.QuadPart;
        timingstate.clock_frequency = frequency.QuadPart;
        return 0.0;
    }
    QueryPerformanceCounter(&now);
    // Ticks over frequency in long double: 15,000,000 ticks at 10,000,000 per second gives 1.5.
    long double elapsed = static_cast<long double>(now.QuadPart - zorcontext->clock_base);
    return static_cast<double>(elapsed / static_cast<long double>(timingstate.clock_frequency));
}

void precisesleep(int ms) {
    if (ms <= 0) return;
    // The timer is created at most once; when creation fails, the null handle sends every later
    // call to Sleep.
    if (!timingstate.sleep_timer_tried) {
        timingstate.sleep_timer_tried = true;
        timingstate.sleep_timer = CreateWaitableTimerW(nullptr, TRUE, nullptr);
    }
    LARGE_INTEGER due;
    // A negative due time is relative, in 100 ns units: 5 ms becomes -50,000.
    due.QuadPart = static_cast<int64_t>(ms) * -10000;
    if (timingstate.sleep_timer == nullptr) {
        Sleep(static_cast<DWORD>(ms));
        return;
    }
    // If the timer cannot be set, the call returns without sleeping.
    if (SetWaitableTimer(timingstate.sleep_timer, &due, 0, nullptr, nullptr, FALSE))
        WaitForSingleObject(timingstate.sleep_timer, INFINITE);
}

float countframe(int kind) {
    TimingState& m = timingstate;
    double now = clockseconds();
    // Kind 256 counts a frame; -256 counts one and also marks it excluded; other kinds only read
    // the meter.
    if (kind == 256 || kind == -256) ++m.meter_all;
    if (kind == -256) ++m.meter_excluded;
    double elapsed = now - m.meter_start;
    // Rates are recomputed once half a second has passed: 30 frames over 0.5 s gives 60.
    if (elapsed >= 0.5) {
        m.meter_previous_rate = m.meter_rate;
        m.meter_rate = static_cast<float>(static_cast<long double>(m.meter_all) / elapsed);
        m.meter_included_rate =
            static_cast<float>(static_cast<long double>(m.meter_all - m.meter_excluded) / elapsed);
        m.meter_all = 0;
        m.meter_excluded = 0;
        m.meter_start = now;
    }
    // Positive kinds get the mean of the last two windows' rates; zero or negative kinds get the
    // rate without excluded frames.
    if (kind > 0) return (m.meter_rate + m.meter_previous_rate) * 0.5f;
    return m.meter_included_rate;
}

// Timing services the waits and the presentation rely on: the runtime clock, the precise
// sleep and the frame-rate meter.
#pragma once

#include <cstdint>

#include "host/win32.h"

// Process-wide state of the timing services; starts at 0 and survives initgraph.
struct TimingState {
    int64_t clock_frequency;
    HANDLE sleep_timer;
    bool sleep_timer_tried;
    double meter_start;
    int32_t meter_all;
    int32_t meter_excluded;
    float meter_rate;
    float meter_previous_rate;
    float meter_included_rate;
};
extern TimingState timingstate;

// The start-up logo animation, played by the first initgraph when mode flag 0x100 is given.
#pragma once

#include <functional>

// Fades the embedded logo in and out on the graph window; returns after 208 frames at 60 per
// second, fewer when a key cuts the fade-in or the hold short. Leaves the active page black and
// the refresh mode automatic.
void playstartlogo();

enum class LogoPhase {
    blackpause = 1,
    backgroundin = 2,
    logoin = 3,
    hold = 4,
    logoout = 5,
    backgroundout = 6,
};

// Lets tests follow the animation: called on the user thread once per frame, after the frame
// is drawn and before its key check and presentation, with the frame's grey level (background
// fades), alpha (logo fades) or count from 0 (black pause, hold). Empty: nobody watches.
using LogoFrameObserver = std::function<void(LogoPhase phase, int level)>;
void setlogoframeobserver(LogoFrameObserver observer);

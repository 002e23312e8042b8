// Opening SDL's video for the back end, or ending the program when there is no display.
#pragma once

#include "host/display/display.h"

namespace host {

// Starts SDL's video and returns the size of the first screen. Without a display it says so
// on stderr, naming ZOR_DISPLAY, and ends the process with exit code 1.
ScreenSize open_sdl_video();

}  // namespace host

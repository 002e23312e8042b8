// The SDL2 display back end: real windows on the desktop.
#pragma once

#include <memory>

#include "host/display/display.h"

namespace host {

// SDL opens the display on first use; a program that finds none ends there (sdl_video.h).
std::unique_ptr<Display> create_sdl_display();

}  // namespace host

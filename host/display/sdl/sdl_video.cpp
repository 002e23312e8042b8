// Starting SDL's video with the settings of a desktop program, and the message when no display
// can be opened.
#include "host/display/sdl/sdl_video.h"

#include <SDL.h>

#ifdef ZOR_WITH_X11
#include "host/display/sdl/x11/x11_errors.h"
#endif

#include <cstdio>
#include <cstdlib>

namespace host {
namespace {

constexpr int kNoDisplayExitCode = 1;

void choose_hints() {
    // Desktops only: without one SDL would fall back to drawing off screen, unseen. An
    // SDL_VIDEODRIVER set by the user still wins.
    // Wayland only where a compositor names itself: probing for one elsewhere makes its
    // library print a line of its own before ours.
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    SDL_SetHint(SDL_HINT_VIDEODRIVER,
                wayland != nullptr && *wayland != '\0' ? "x11,wayland" : "x11");
    // Ctrl+C and kill end the program as they do any other, not through an SDL quit event.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Pixels go straight to the window (shared memory on X11): no GPU path, no vsync wait.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // A windowed program: the desktop keeps its compositor and its screen saver.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
}

[[noreturn]] void refuse(const char* reason) {
    std::fprintf(stderr,
                 "ZOR: no display could be opened (SDL: %s). Set ZOR_DISPLAY=headless to run "
                 "without one.\n",
                 reason);
    std::fflush(stderr);
    // Other threads may be running: leave without running exit handlers under them.
    std::_Exit(kNoDisplayExitCode);
}

}  // namespace

ScreenSize open_sdl_video() {
    choose_hints();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) refuse(SDL_GetError());
#ifdef ZOR_WITH_X11
    tolerate_vanished_x11_windows();
#endif
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(0, &bounds) != 0) refuse(SDL_GetError());
    SDL_StartTextInput();
    return ScreenSize{bounds.w, bounds.h};
}

}  // namespace host

// One native window of the SDL back end: an SDL window whose client area sits where the window
// manager's records say, and that shows the pixels it is given.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>

#include "host/display/display.h"

namespace host {

class SdlWindow {
  public:
    // Null when SDL cannot make the window.
    static std::unique_ptr<SdlWindow> create(const NativeWindowSpec& wanted);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    Uint32 id() const { return SDL_GetWindowID(window_); }
    void show(bool visible);
    void place(const RECT& client);
    void set_topmost(bool topmost);
    void set_title(const std::wstring& title);
    void present(const uint32_t* pixels, int width, int height);

    // A point given relative to the window, in the window manager's screen coordinates: input
    // follows the records even where the desktop put the window elsewhere.
    POINT to_screen(int x, int y) const;

    // The cursor and the input-method spot are one for the whole program; each window keeps
    // its own and applies it while it has the pointer or the keyboard.
    void set_cursor_visible(bool visible);
    void apply_cursor() const;
    void set_text_input_spot(POINT client_point);
    void apply_text_input_spot() const;

  private:
    explicit SdlWindow(SDL_Window* window, const RECT& client) : window_(window), client_(client) {}

    SDL_Window* window_;
    RECT client_;
    bool cursor_visible_ = true;
    POINT text_spot_ = {};
};

}  // namespace host

// SDL windows: creation as the window manager describes them, placement, and presentation through
// the window surface (a plain copy, no scaling, no wait for the screen's refresh).
#include "host/display/sdl/sdl_window.h"

#include <algorithm>

#include "host/unicode/conversions.h"

namespace host {
namespace {

// An empty or inverted rectangle, such as left 10 and right 5, gives 1, so a window is never sized
// below one pixel.
int width_of(const RECT& r) {
    return std::max(1, static_cast<int>(r.right - r.left));
}
int height_of(const RECT& r) {
    return std::max(1, static_cast<int>(r.bottom - r.top));
}

// Every window starts hidden and appears only through show_window.
Uint32 window_flags(const NativeWindowSpec& wanted) {
    Uint32 flags = SDL_WINDOW_HIDDEN;
    if (wanted.borderless) flags |= SDL_WINDOW_BORDERLESS;
    if (wanted.topmost) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
    return flags;
}

}  // namespace

// The recorded client rectangle's top-left becomes SDL's window position, and its clamped size
// becomes the window size. The SDL window and its recorded rectangle are then owned together.
std::unique_ptr<SdlWindow> SdlWindow::create(const NativeWindowSpec& wanted) {
    std::string title = unicode::utf8_from_wide(wanted.title);
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), wanted.client.left, wanted.client.top,
                         width_of(wanted.client), height_of(wanted.client), window_flags(wanted));
    if (window == nullptr) return nullptr;
    return std::unique_ptr<SdlWindow>(new SdlWindow(window, wanted.client));
}

// Copies are deleted, so each SDL window is destroyed exactly once, by its one owner.
SdlWindow::~SdlWindow() {
    SDL_DestroyWindow(window_);
}

void SdlWindow::show(bool visible) {
    if (visible) {
        SDL_ShowWindow(window_);
    } else {
        SDL_HideWindow(window_);
    }
}

// Only what changed is sent to SDL. Going from (0,0)-(100,50) to (10,0)-(110,50) calls only
// SetWindowPosition, since the size stays 100 by 50. client_ is updated regardless, so to_screen
// follows the records.
void SdlWindow::place(const RECT& client) {
    if (client.left != client_.left || client.top != client_.top) {
        SDL_SetWindowPosition(window_, client.left, client.top);
    }
    if (width_of(client) != width_of(client_) || height_of(client) != height_of(client_)) {
        SDL_SetWindowSize(window_, width_of(client), height_of(client));
    }
    client_ = client;
}

void SdlWindow::set_topmost(bool topmost) {
    SDL_SetWindowAlwaysOnTop(window_, topmost ? SDL_TRUE : SDL_FALSE);
}

void SdlWindow::set_title(const std::wstring& title) {
    SDL_SetWindowTitle(window_, unicode::utf8_from_wide(title).c_str());
}

// The pixels are ARGB8888 rows of width times 4 bytes. They are converted into the surface's own
// format and pitch.
void SdlWindow::present(const uint32_t* pixels, int width, int height) {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr) return;
    // The records and the native window agree on the size; should the desktop refuse a size,
    // the top-left part that fits is shown.
    int shown_width = std::min(width, surface->w);
    // For an 800x600 buffer on a 640x480 surface, the top-left 640x480 is copied, still reading
    // source rows 3200 bytes apart.
    int shown_height = std::min(height, surface->h);
    if (shown_width <= 0 || shown_height <= 0) return;
    SDL_ConvertPixels(shown_width, shown_height, SDL_PIXELFORMAT_ARGB8888, pixels,
                      width * static_cast<int>(sizeof(uint32_t)), surface->format->format,
                      surface->pixels, surface->pitch);
    // Shows the copied pixels at once.
    SDL_UpdateWindowSurface(window_);
}

POINT SdlWindow::to_screen(int x, int y) const {
    return POINT{client_.left + x, client_.top + y};
}

// The value is stored either way but applied only while the pointer is over this window. Otherwise
// the ENTER event applies it later.
void SdlWindow::set_cursor_visible(bool visible) {
    cursor_visible_ = visible;
    if (SDL_GetMouseFocus() == window_) apply_cursor();
}

void SdlWindow::apply_cursor() const {
    SDL_ShowCursor(cursor_visible_ ? SDL_ENABLE : SDL_DISABLE);
}

// Applied now only if this window has the keyboard. Otherwise FOCUS_GAINED applies it.
void SdlWindow::set_text_input_spot(POINT client_point) {
    text_spot_ = client_point;
    if (SDL_GetKeyboardFocus() == window_) apply_text_input_spot();
}

void SdlWindow::apply_text_input_spot() const {
    // The spot is a 1x1 rectangle at the stored client point.
    SDL_Rect spot{text_spot_.x, text_spot_.y, 1, 1};
    SDL_SetTextInputRect(&spot);
}

}  // namespace host

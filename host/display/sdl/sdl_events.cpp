// SDL's events as the window manager's input: keys, text, pointer and window events.
#include <optional>

#include "host/display/sdl/sdl_back_end.h"
#include "host/display/sdl/sdl_keys.h"
#include "host/display/sdl/sdl_typed_text.h"

namespace host {
namespace {

// SDL's button numbers to the sink's 0 left, 1 right, 2 middle; -1 for the side buttons.
int button_index(Uint8 sdl_button) {
    // SDL's side buttons and any other number fall to -1, and translate drops those presses and
    // releases.
    switch (sdl_button) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

// Keys that key_codes_for maps to virtual key 0 are dropped. The repeat flag is passed only with a
// key-down, so a release always reports no repeat.
void translate_key(const SDL_KeyboardEvent& event, InputSink& input) {
    KeyCodes codes = key_codes_for(event.keysym);
    if (codes.virtual_key == 0) return;
    bool down = event.state == SDL_PRESSED;
    input.key(codes.virtual_key, codes.scan_code, down, down && event.repeat != 0);
}

// With SDL_MOUSEWHEEL_FLIPPED the sign of y is reversed back to the physical direction. One notch
// with y = 1 gives 120, or -120 when flipped. A purely horizontal scroll has y = 0 and gives 0.
int wheel_delta(const SDL_MouseWheelEvent& event) {
    int steps = event.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.y : event.y;
    return steps * WHEEL_DELTA;
}

}  // namespace

// Empty when the SDL window id matches no window in windows_, for example one already erased by
// destroy_window. Otherwise the point is offset by that window's recorded client origin.
std::optional<POINT> SdlDisplay::screen_point(Uint32 sdl_id, int x, int y) const {
    HWND handle = handle_of(sdl_id);
    if (handle == nullptr) return std::nullopt;
    return windows_.at(handle)->to_screen(x, y);
}

// Runs once for each event that pump_events takes. Keys and text go to the sink without a window
// lookup, while pointer events need a known window.
void SdlDisplay::translate(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            translate_key(event.key, input());
            break;
        case SDL_TEXTINPUT:
            input().text(typed_text(event.text));
            break;
        case SDL_MOUSEMOTION:
            if (auto at = screen_point(event.motion.windowID, event.motion.x, event.motion.y)) {
                input().mouse_move(*at);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            int button = button_index(event.button.button);
            auto at = screen_point(event.button.windowID, event.button.x, event.button.y);
            // A press is reported only if the button is one of the three and the window is known.
            // A side-button press is dropped even over a known window.
            if (button >= 0 && at) {
                input().mouse_button(button, event.button.state == SDL_PRESSED, *at);
            }
            break;
        }
        case SDL_MOUSEWHEEL: {
            int delta = wheel_delta(event.wheel);
            auto at = screen_point(event.wheel.windowID, event.wheel.mouseX, event.wheel.mouseY);
            // A zero delta, such as a horizontal-only scroll, sends nothing.
            if (delta != 0 && at) input().mouse_wheel(delta, *at);
            break;
        }
        case SDL_WINDOWEVENT:
            translate_window_event(event.window);
            break;
        default:
            // Taking the wake event clears the flag, so that the next wake() may push a fresh one.
            if (event.type == wake_event_type_) wake_event_queued_.store(false);
            break;
    }
}

// Window events for ids not in windows_ are ignored before any handle is used.
void SdlDisplay::translate_window_event(const SDL_WindowEvent& event) {
    HWND handle = handle_of(event.windowID);
    if (handle == nullptr) return;
    switch (event.event) {
        case SDL_WINDOWEVENT_CLOSE:
            input().close_requested(handle);
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            input().exposed(handle);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            input().activated(handle);
            // The input-method spot is one for the whole program, so the window that takes the
            // keyboard reapplies its own stored spot.
            windows_.at(handle)->apply_text_input_spot();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            input().deactivated(handle);
            break;
        case SDL_WINDOWEVENT_ENTER:
            // Likewise the pointer entering a window reapplies that window's cursor visibility.
            windows_.at(handle)->apply_cursor();
            break;
        default:
            break;
    }
}

}  // namespace host

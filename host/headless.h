// The headless display's test API: drive windows as the operating system would, and look at
// what a user would see. Windows live in memory on a virtual screen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#ifdef _WIN32
// On Windows the tests implement this API with the system's own calls (tests/support/win32).
#include <windows.h>
#else
#include "host/win32_types.h"
#endif

namespace headless {

// Selects the headless display for this process (as ZOR_DISPLAY=headless does) with a virtual
// screen of the given size. Call before the first window is created.
void use(int screen_width = 1920, int screen_height = 1080);
// Gives the virtual screen a resolution in dots per inch (0: none reported), from which the
// display scale follows unless ZOR_SCALE sets it. Call before the first window is created.
// Under a display scale, windows' client rectangles and pixels below are native (scaled), and
// input is given in native screen coordinates.
void set_screen_dpi(float dpi);

// What a user would see of one window.
struct WindowState {
    bool exists = false;
    std::wstring title;
    std::wstring class_name;
    DWORD style = 0;
    DWORD ex_style = 0;
    bool visible = false;
    bool topmost = false;
    bool cursor_visible = true;  // the cursor as set over this window
    bool mouse_captured = false;
    std::wstring shown_title;  // top-level windows: the title as the back end shows it
    RECT client = {};          // screen coordinates of the client area
    RECT outer = {};           // screen coordinates of the whole window
};

// The first top-level window with that title (null: any top-level window), or null.
HWND find_window(const wchar_t* title = nullptr);
// Waits up to timeout_ms for such a window to exist; null on time-out.
HWND wait_for_window(const wchar_t* title, int timeout_ms);
WindowState state(HWND window);
// The client pixels as presented (0xAARRGGBB words, top-down, client width per row).
std::vector<uint32_t> client_pixels(HWND window, int* width = nullptr, int* height = nullptr);
uint32_t client_pixel(HWND window, int x, int y);

// Input, delivered to the window under the system's rules (focus, capture, key state).
// A key press: key-down (with the repeat flag), then the text it types, if any.
void key_down(int virtual_key, const wchar_t* text = nullptr, bool repeat = false);
void key_up(int virtual_key);
// Key down, text, key up.
void type_key(int virtual_key, const wchar_t* text = nullptr);
// Text typed without a key (an input method), as UTF-16 code units.
void type_text(const wchar_t* text);
// Mouse, in screen coordinates; button 0 left, 1 right, 2 middle.
void mouse_move(int screen_x, int screen_y);
void mouse_button(int button, bool down, int screen_x, int screen_y);
void mouse_wheel(int delta, int screen_x, int screen_y);
// The user turned to another program's window: this window loses activation and keyboard
// focus; keys pressed or released meanwhile reach none of our windows.
void deactivate(HWND window);
// The close box of a window's frame.
void press_close(HWND window);
// Uncovers a window: its whole client area needs repainting.
void expose(HWND window);

// Waits until every window's owner thread has handled everything injected so far and is idle
// in its message loop; false after timeout_ms.
bool wait_idle(int timeout_ms = 2000);

}  // namespace headless

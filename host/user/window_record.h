// The window manager's records of window classes and windows.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "host/handle.h"
#include "host/win32_types.h"

namespace host {

struct ThreadQueue;

struct WindowClass {
    std::wstring name;
    ATOM atom;
    UINT style;
    WNDPROC proc;
    HINSTANCE instance;
    HICON icon;
    HCURSOR cursor;
    HBRUSH background;
};

// A window's client pixels; its size follows the window's client size when next locked.
struct Surface {
    std::recursive_mutex mutex;
    std::vector<uint32_t> pixels;
    int width = 0;
    int height = 0;

    // Resizes to width x height, keeping the top-left pixels; new area is black. Hold mutex.
    void fit(int new_width, int new_height);
};

// The input-method context of a window (HIMC).
struct InputContext : Object {
    static constexpr uint32_t kTag = 0x43584D49;  // "IMXC"
    explicit InputContext(HWND window) : Object(kTag), window(window) {}
    HWND window;
};

// What a top-level window looks like on the back end; compared with what was last applied.
struct NativeState {
    bool created = false;
    bool visible = false;
    RECT client = {};
    bool topmost = false;
    bool cursor_visible = true;
    bool captured = false;
    POINT text_spot = {};
    uint32_t title_serial = 0;

    bool operator==(const NativeState& other) const;
};

struct Window : Object {
    static constexpr uint32_t kTag = 0x444E5957;  // "WYND"
    Window() : Object(kTag) {}

    HWND handle() { return reinterpret_cast<HWND>(static_cast<Object*>(this)); }
    bool visible_flag() const { return (style & WS_VISIBLE) != 0; }
    bool topmost() const { return (ex_style & WS_EX_TOPMOST) != 0; }

    const WindowClass* window_class = nullptr;
    WNDPROC proc = nullptr;
    DWORD style = 0;
    DWORD ex_style = 0;
    std::wstring title;
    uint32_t title_serial = 0;  // counts SetWindowTextW calls, so the back end follows
    LONG_PTR user_data = 0;
    bool is_desktop = false;
    bool destroying = false;

    Window* parent = nullptr;
    std::vector<Window*> children;  // front to back
    ThreadQueue* owner = nullptr;
    RECT rect = {};  // outer rectangle: screen for top-level windows, parent client otherwise

    bool invalid = false;
    bool erase_pending = false;
    RECT update = {};  // client coordinates; meaningful while invalid

    std::shared_ptr<Surface> surface = std::make_shared<Surface>();
    bool surface_dirty = false;  // drawn into since last presented

    bool cursor_hidden = false;  // the cursor as last set while the pointer was over the window
    POINT text_spot = {};        // top-level windows: where input methods compose, client
    std::unique_ptr<InputContext> input_context;

    NativeState applied;  // top-level windows only
};

}  // namespace host

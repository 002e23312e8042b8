// The window manager's shared state: every record behind one lock, and the helpers that read
// it. Functions taking a WindowManager& expect its lock to be held.
#pragma once

#include <array>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "host/user/thread_queue.h"
#include "host/user/window_record.h"

namespace host {

struct ClickRecord {
    HWND window = nullptr;
    UINT message = 0;
    DWORD time = 0;
    POINT point = {};
};

struct WindowManager {
    std::mutex mutex;
    std::condition_variable changed;  // a thread went idle, or a sent message was answered

    std::vector<std::unique_ptr<WindowClass>> classes;
    std::vector<std::unique_ptr<Window>> windows;  // every live window but the desktop
    std::vector<Window*> top_levels;               // front to back, topmost ones first
    std::unordered_map<std::thread::id, std::unique_ptr<ThreadQueue>> queues;
    Window desktop;

    HWND focus = nullptr;
    HWND active = nullptr;  // the last shown or clicked top-level window
    HWND capture = nullptr;
    HWND hover = nullptr;  // the window under the pointer
    HCURSOR cursor = nullptr;
    POINT cursor_pos = {};
    std::array<uint8_t, 256> keys = {};  // kKeyDown, kKeyToggled
    ClickRecord last_click;
    uint64_t next_key_serial = 1;
    int cascade_step = 0;
};

constexpr uint8_t kKeyDown = 0x80;
constexpr uint8_t kKeyToggled = 0x01;

WindowManager& window_manager();

// The live window (or the desktop) behind a handle, or null.
Window* find_window(WindowManager& wm, HWND handle);
// Like find_window, but sets ERROR_INVALID_WINDOW_HANDLE when there is none.
Window* checked_window(WindowManager& wm, HWND handle);
// The calling thread's queue, made on first use; it goes, with the thread's windows, when the
// thread ends.
ThreadQueue& current_queue(WindowManager& wm);
// Removes the calling thread's windows (without messages: the thread is ending) and its queue.
void release_current_thread();
bool owned_by_current_thread(const Window& window);

// Geometry from the records, in screen coordinates.
RECT outer_on_screen(WindowManager& wm, const Window& window);
RECT client_on_screen(WindowManager& wm, const Window& window);
int client_width(const Window& window);
int client_height(const Window& window);
Window& root_of(Window& window);
// Visible itself and every ancestor.
bool shown_on_screen(const Window& window);
// The deepest visible window at a screen point, or null.
Window* window_at(WindowManager& wm, POINT screen);

// Marks the top-level window's picture out of date and wakes its owner to present it.
void mark_surface_dirty(Window& window);
// Wakes every thread blocked in GetMessageW, so that it looks at its queue again.
void wake_owners();

int64_t now_ms();

}  // namespace host

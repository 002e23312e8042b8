// The window manager's shared state and the lookups and geometry every part of it uses.
#include "host/user/window_manager.h"

#include <chrono>

#include "host/display/display.h"
#include "host/kernel/kernel_api.h"
#include "host/user/frame_model.h"
#include "host/user/window_manager_input.h"
#include "host/user/window_surface.h"

namespace host {
namespace {

// Right and bottom edges are excluded, so adjacent rectangles never both contain a point.
bool contains(const RECT& r, POINT p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// Armed when the thread gets a queue; on thread exit it releases the queue and windows.
struct ThreadExit {
    bool armed = false;
    ~ThreadExit() {
        if (armed) release_current_thread();
    }
};

// thread_local gives each thread its own guard; its destructor runs when that thread ends.
thread_local ThreadExit thread_exit;

// The display and GDI below know the window manager only through interfaces they declare; it
// registers its own at start, before any input can be reported or any window drawn into.
[[maybe_unused]] const bool lower_layers_connected = [] {
    // The sink is static, so it outlives every thread that may report input through it.
    static input::WindowManagerSink input_sink;
    register_window_manager_input(input_sink);
    gdi::register_window_surfaces(surfaces_for_gdi());
    return true;
}();

// Descends from a window to the deepest visible child under the point. A point on the parent's
// frame, outside its client area, returns the parent itself. Children are tried front to back, and
// the first one whose outer rectangle holds the point wins.
Window* child_at(WindowManager& wm, Window& parent, POINT screen) {
    if (!contains(client_on_screen(wm, parent), screen)) return &parent;
    for (Window* child : parent.children) {
        if (child->visible_flag() && contains(outer_on_screen(wm, *child), screen)) {
            return child_at(wm, *child, screen);
        }
    }
    return &parent;
}

}  // namespace

bool NativeState::operator==(const NativeState& o) const {
    return created == o.created && visible == o.visible && client.left == o.client.left &&
           client.top == o.client.top && client.right == o.client.right &&
           client.bottom == o.client.bottom && topmost == o.topmost &&
           cursor_visible == o.cursor_visible && captured == o.captured &&
           text_spot.x == o.text_spot.x && text_spot.y == o.text_spot.y &&
           title_serial == o.title_serial;
}

WindowManager& window_manager() {
    // Never destroyed: other threads may still call in while the process exits.
    static WindowManager* instance = [] {
        auto* wm = new WindowManager;
        wm->desktop.is_desktop = true;
        wm->desktop.style = WS_POPUP | WS_VISIBLE;
        return wm;
    }();
    return *instance;
}

Window* find_window(WindowManager& wm, HWND handle) {
    // The desktop is a built-in record, not a registered handle. Its rectangle is refreshed from
    // the current screen size on every lookup.
    if (handle == wm.desktop.handle()) {
        ScreenSize screen = display().screen_size();
        wm.desktop.rect = RECT{0, 0, screen.width, screen.height};
        return &wm.desktop;
    }
    return lookup<Window>(handle);
}

Window* checked_window(WindowManager& wm, HWND handle) {
    Window* window = find_window(wm, handle);
    if (window == nullptr) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return window;
}

ThreadQueue& current_queue(WindowManager& wm) {
    // operator[] makes an empty slot for a new thread, which is then filled in once.
    std::unique_ptr<ThreadQueue>& queue = wm.queues[std::this_thread::get_id()];
    if (!queue) {
        queue = std::make_unique<ThreadQueue>();
        queue->thread = std::this_thread::get_id();
        // Arming here ensures that any thread which ever got a queue releases it, with its
        // windows, at exit.
        thread_exit.armed = true;
    }
    return *queue;
}

bool owned_by_current_thread(const Window& window) {
    return window.owner != nullptr && window.owner->thread == std::this_thread::get_id();
}

// A child's rect is relative to its parent's client area. Example: parent client at (100,50) and
// child rect {10,10,60,40} give {110,60,160,90}.
RECT outer_on_screen(WindowManager& wm, const Window& window) {
    RECT r = window.rect;
    if (window.parent == nullptr) return r;
    RECT origin = client_on_screen(wm, *window.parent);
    return RECT{r.left + origin.left, r.top + origin.top, r.right + origin.left,
                r.bottom + origin.top};
}

RECT client_on_screen(WindowManager& wm, const Window& window) {
    RECT outer = outer_on_screen(wm, window);
    FrameInsets frame = frame_insets(window.style);
    return RECT{outer.left + frame.left, outer.top + frame.top,
                outer.left + frame.left + client_width(window),
                outer.top + frame.top + client_height(window)};
}

int client_width(const Window& window) {
    FrameInsets frame = frame_insets(window.style);
    int width = window.rect.right - window.rect.left - frame.left - frame.right;
    // Frame insets larger than the window give a width of 0, not a negative one.
    return width > 0 ? width : 0;
}

int client_height(const Window& window) {
    FrameInsets frame = frame_insets(window.style);
    int height = window.rect.bottom - window.rect.top - frame.top - frame.bottom;
    return height > 0 ? height : 0;
}

Window& root_of(Window& window) {
    Window* w = &window;
    while (w->parent != nullptr) w = w->parent;
    return *w;
}

bool shown_on_screen(const Window& window) {
    // A window counts as shown only if it and every ancestor up to the top level have their
    // visible flag set.
    for (const Window* w = &window; w != nullptr; w = w->parent) {
        if (!w->visible_flag()) return false;
    }
    return true;
}

Window* window_at(WindowManager& wm, POINT screen) {
    for (Window* top : wm.top_levels) {
        // Top-level rectangles are already in screen coordinates. The frontmost visible one that
        // holds the point is searched.
        if (top->visible_flag() && contains(top->rect, screen)) return child_at(wm, *top, screen);
    }
    return nullptr;
}

void mark_surface_dirty(Window& window) {
    // Drawing happens per top-level surface, so a change anywhere in the tree dirties its root.
    root_of(window).surface_dirty = true;
    wake_owners();
}

void wake_owners() {
    display().wake();
}

int64_t now_ms() {
    using namespace std::chrono;
    // steady_clock is monotonic, so timer deadlines do not move when the wall clock changes.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace host

// Applies the records of the calling thread's top-level windows to the back end: native
// windows are created, placed, shown and given their pixels here, on the owner thread only.
#include "host/user/backend_sync.h"

#include <string>
#include <vector>

#include "host/display/display.h"
#include "host/user/composition.h"
#include "host/user/frame_model.h"

namespace host {
namespace {

// A snapshot of one window, taken under the lock, so that apply can talk to the back end after the
// lock is gone. It holds the wanted state, the state last applied, and a copy of the title.
struct Change {
    HWND window;
    NativeState want;
    NativeState had;
    bool present;
    std::wstring title;
    bool borderless;
};

bool same_rect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

bool is_own_top_level(const Window& window, const ThreadQueue& queue) {
    return window.parent == nullptr && window.owner == &queue;
}

// Pixels are sent only for a visible window, and only when its surface changed or its native
// window has not been made yet.
bool needs_present(const Window& window, const NativeState& want) {
    return want.visible && (window.surface_dirty || !window.applied.created);
}

// A window not yet created gets everything in one create_window call. An existing one gets only
// the fields that differ from what was last applied.
void apply(Display& d, const Change& c) {
    if (!c.had.created) {
        d.create_window(c.window,
                        NativeWindowSpec{c.title, c.want.client, c.borderless, c.want.topmost});
    } else {
        if (!same_rect(c.had.client, c.want.client)) d.place_window(c.window, c.want.client);
        if (c.had.topmost != c.want.topmost) d.set_topmost(c.window, c.want.topmost);
        if (c.had.title_serial != c.want.title_serial) d.set_title(c.window, c.title);
    }
    // compose_client_pixels takes the window manager's lock itself. The picture is presented
    // before show_window, so a window being shown already has its pixels.
    if (c.present) {
        ComposedPixels picture = compose_client_pixels(c.window);
        d.present(c.window, picture.pixels.data(), picture.width, picture.height);
    }
    if (c.had.visible != c.want.visible) d.show_window(c.window, c.want.visible);
    // On creation the cursor setting is sent whatever the earlier state held, so the new native
    // window always gets it.
    if (c.had.cursor_visible != c.want.cursor_visible || !c.had.created) {
        d.set_cursor_visible(c.window, c.want.cursor_visible);
    }
    if (c.had.captured != c.want.captured) d.set_mouse_capture(c.window, c.want.captured);
    if (c.had.text_spot.x != c.want.text_spot.x || c.had.text_spot.y != c.want.text_spot.y) {
        d.set_text_input_spot(c.window, c.want.text_spot);
    }
}

}  // namespace

NativeState desired_native_state(WindowManager& wm, Window& window) {
    NativeState state;
    // Always true, so a record whose applied state was never created always compares unequal and
    // is created on the next sync.
    state.created = true;
    state.visible = window.visible_flag();
    state.client = client_on_screen(wm, window);
    state.topmost = window.topmost();
    state.cursor_visible = !window.cursor_hidden;
    Window* capture = find_window(wm, wm.capture);
    // Capture held by a child counts for the top-level window it belongs to.
    state.captured = capture != nullptr && &root_of(*capture) == &window;
    state.text_spot = window.text_spot;
    state.title_serial = window.title_serial;
    return state;
}

bool has_pending_changes(WindowManager& wm, const ThreadQueue& queue) {
    for (const auto& window : wm.windows) {
        if (!is_own_top_level(*window, queue)) continue;
        NativeState want = desired_native_state(wm, *window);
        // This runs the same test as sync_current_thread's loop, but leaves the records untouched.
        if (!(want == window->applied) || needs_present(*window, want)) return true;
    }
    return false;
}

void sync_current_thread() {
    std::vector<Change> changes;
    {
        WindowManager& wm = window_manager();
        std::lock_guard lock(wm.mutex);
        ThreadQueue& queue = current_queue(wm);
        // A thread with no windows returns before scanning the window list.
        if (queue.window_count == 0) return;
        for (const auto& window : wm.windows) {
            if (!is_own_top_level(*window, queue)) continue;
            NativeState want = desired_native_state(wm, *window);
            bool present = needs_present(*window, want);
            if (want == window->applied && !present) continue;
            FrameInsets frame = frame_insets(window->style);
            // frame_insets gives no left or top inset to styles without a caption or border, such
            // as WS_POPUP.
            bool borderless = frame.left == 0 && frame.top == 0;
            changes.push_back(Change{window->handle(), want, window->applied, present,
                                     window->title, borderless});
            // The change is marked as applied while still under the lock, so a later sync or
            // has_pending_changes does not report it again.
            window->applied = want;
            if (present) window->surface_dirty = false;
        }
    }
    Display& d = display();
    // The back end is called only after the lock is released, in the order the windows were
    // scanned.
    for (const Change& change : changes) apply(d, change);
}

}  // namespace host

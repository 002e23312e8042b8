// Creating and destroying windows, with the messages that go with it.
#include <algorithm>

#include "host/display/display.h"
#include "host/kernel/kernel_api.h"
#include "host/user/backend_sync.h"
#include "host/user/user_api.h"
#include "host/user/window_class.h"
#include "host/user/window_manager.h"
#include "host/user/window_placement.h"
#include "host/user/window_procedure.h"

namespace host {
namespace {

// False (error set) when the parent is unusable; `parent` stays null for top-level windows.
bool resolve_parent(WindowManager& wm, HWND parent_handle, DWORD style, Window*& parent) {
    parent = nullptr;
    bool child = (style & WS_CHILD) != 0;
    // A null parent or the desktop handle means a top-level window. WS_CHILD with no real parent
    // fails with ERROR_TLW_WITH_WSCHILD.
    if (parent_handle == nullptr || parent_handle == wm.desktop.handle()) {
        if (child) {
            SetLastError(ERROR_TLW_WITH_WSCHILD);
            return false;
        }
        return true;
    }
    Window* found = checked_window(wm, parent_handle);
    // An unknown parent, or one already being destroyed, makes creation fail.
    if (found == nullptr || found->destroying) return false;
    // A non-child window is owned, not contained: it stays top-level.
    if (child) parent = found;
    return true;
}

// A new window goes in front of its siblings. A topmost top-level window goes to the very front;
// any other goes just behind the last topmost one. Example: [T1, T2, P1] with a new plain window
// gives [T1, T2, new, P1].
void link_in_z_order(WindowManager& wm, Window& window) {
    if (window.parent != nullptr) {
        window.parent->children.insert(window.parent->children.begin(), &window);
        return;
    }
    auto first_plain = std::find_if(wm.top_levels.begin(), wm.top_levels.end(),
                                    [](Window* w) { return !w->topmost(); });
    wm.top_levels.insert(window.topmost() ? wm.top_levels.begin() : first_plain, &window);
}

void unlink(WindowManager& wm, Window& window) {
    // Unlinks from the parent's child list or from the top-level list, whichever holds the window.
    std::vector<Window*>& list = window.parent ? window.parent->children : wm.top_levels;
    list.erase(std::remove(list.begin(), list.end(), &window), list.end());
}

// Drops everything the window manager still holds for a window that is going away.
void forget(WindowManager& wm, Window& window) {
    // Clears every global reference to the handle so no later focus, capture or hover lookup finds
    // it. It drops the window's queued messages and timers. Sent messages addressed to it are
    // marked done before removal, so their senders stop waiting.
    HWND handle = window.handle();
    for (HWND* slot : {&wm.focus, &wm.active, &wm.capture, &wm.hover}) {
        if (*slot == handle) *slot = nullptr;
    }
    if (ThreadQueue* queue = window.owner) {
        std::erase_if(queue->posted, [&](const MSG& m) { return m.hwnd == handle; });
        std::erase_if(queue->input, [&](const InputMessage& m) { return m.msg.hwnd == handle; });
        std::erase_if(queue->timers, [&](const Timer& t) { return t.window == handle; });
        for (SentMessage* sent : queue->sent) sent->done = sent->done || sent->msg.hwnd == handle;
        std::erase_if(queue->sent, [&](SentMessage* s) { return s->msg.hwnd == handle; });
        // window_count is what the idle wait uses to decide whether a thread still matters.
        --queue->window_count;
    }
    wm.changed.notify_all();
}

Window* create_record(WindowManager& wm, const WindowClass& window_class, DWORD ex_style,
                      LPCWSTR title, DWORD style, RECT rect, Window* parent) {
    auto record = std::make_unique<Window>();
    Window* window = record.get();
    window->window_class = &window_class;
    window->proc = window_class.proc;
    // WS_VISIBLE is held back until after WM_CREATE. CreateWindowExW then calls ShowWindow so that
    // showing takes its usual path.
    window->style = style & ~WS_VISIBLE;
    window->ex_style = ex_style;
    window->title = title != nullptr ? title : L"";
    window->parent = parent;
    // The creating thread becomes the owner; its queue is made if it has none yet.
    window->owner = &current_queue(wm);
    window->rect = rect;
    ++window->owner->window_count;
    wm.windows.push_back(std::move(record));
    link_in_z_order(wm, *window);
    return window;
}

// Runs WM_DESTROY for the window, destroys its children, then WM_NCDESTROY; the handle is
// refused from then on.
void destroy_tree(HWND handle) {
    // The lock is held only between window procedure calls, because those procedures may call back
    // into the window manager.
    WindowManager& wm = window_manager();
    std::vector<HWND> children;
    {
        std::lock_guard lock(wm.mutex);
        Window* window = find_window(wm, handle);
        // Marked first, so DestroyWindow and resolve_parent refuse this window while its messages
        // run. It is hidden at once.
        window->destroying = true;
        window->style &= ~WS_VISIBLE;
        // Child handles are copied because WM_DESTROY handlers may change the child list.
        for (Window* child : window->children) children.push_back(child->handle());
    }
    call_window_proc(handle, WM_DESTROY, 0, 0);
    for (HWND child : children) {
        bool alive;
        {
            std::lock_guard lock(wm.mutex);
            // A WM_DESTROY handler may already have destroyed this child.
            alive = find_window(wm, child) != nullptr;
        }
        if (alive) destroy_tree(child);
    }
    call_window_proc(handle, WM_NCDESTROY, 0, 0);
    bool native = false;
    {
        std::lock_guard lock(wm.mutex);
        Window* window = find_window(wm, handle);
        // A handler may have removed the record during WM_NCDESTROY; then there is nothing left to
        // unlink.
        if (window == nullptr) return;
        native = window->applied.created;
        // The parent's top-level surface is marked dirty so the area the child covered is redrawn.
        if (window->parent != nullptr) mark_surface_dirty(*window->parent);
        forget(wm, *window);
        unlink(wm, *window);
        std::erase_if(wm.windows, [&](const auto& w) { return w.get() == window; });
    }
    // The native window is destroyed after the lock is released, and only if one was ever created.
    if (native) display().destroy_window(handle);
}

// Removes a window and everything inside it from the records, without messages; returns
// the top-level windows that had a native window.
void remove_silently(WindowManager& wm, Window& window, std::vector<HWND>& natives) {
    // The children are copied because each recursive call unlinks a child from this very list.
    std::vector<Window*> children = window.children;
    for (Window* child : children) remove_silently(wm, *child, natives);
    if (window.applied.created) natives.push_back(window.handle());
    forget(wm, window);
    unlink(wm, window);
    std::erase_if(wm.windows, [&](const auto& w) { return w.get() == &window; });
}

bool lives(HWND handle) {
    WindowManager& wm = window_manager();
    std::lock_guard lock(wm.mutex);
    return find_window(wm, handle) != nullptr;
}

}  // namespace

// Runs at thread exit through ThreadExit. Windows are removed without WM_DESTROY or WM_NCDESTROY,
// since the owner thread can no longer run their procedures.
void release_current_thread() {
    WindowManager& wm = window_manager();
    std::vector<HWND> natives;
    {
        std::lock_guard lock(wm.mutex);
        auto it = wm.queues.find(std::this_thread::get_id());
        if (it == wm.queues.end()) return;
        ThreadQueue* queue = it->second.get();
        std::vector<HWND> owned;
        for (const auto& window : wm.windows) {
            if (window->owner == queue) owned.push_back(window->handle());
        }
        for (HWND handle : owned) {
            // An earlier removal may have taken it along with its parent.
            if (Window* window = find_window(wm, handle)) remove_silently(wm, *window, natives);
        }
        // Any thread still waiting on a message sent to this queue is released.
        for (SentMessage* sent : queue->sent) sent->done = true;
        wm.queues.erase(it);
        wm.changed.notify_all();
    }
    // Native windows are destroyed outside the lock, as in destroy_tree.
    for (HWND handle : natives) display().destroy_window(handle);
}

}  // namespace host

HWND WINAPI CreateWindowExW(DWORD ex_style, LPCWSTR class_name, LPCWSTR window_name, DWORD style,
                            int x, int y, int width, int height, HWND parent, HMENU menu,
                            HINSTANCE instance, LPVOID param) {
    host::WindowManager& wm = host::window_manager();
    HWND handle;
    {
        std::lock_guard lock(wm.mutex);
        const host::WindowClass* window_class = host::find_class(wm, class_name);
        if (window_class == nullptr) {
            SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
            return nullptr;
        }
        host::Window* parent_record;
        if (!host::resolve_parent(wm, parent, style, parent_record)) return nullptr;
        // The rectangle is settled under the lock before the record exists. Whether the window is
        // a child changes how x, y, width and height are read.
        RECT rect =
            host::initial_outer_rect(wm, style, parent_record != nullptr, x, y, width, height);
        handle = host::create_record(wm, *window_class, ex_style, window_name, style, rect,
                                     parent_record)
                     ->handle();
    }
    // The creation struct carries the caller's original arguments, not the settled rectangle, and
    // the parent handle exactly as given.
    CREATESTRUCTW create{
        param,       instance,   menu,    parent, height, width, y, x, static_cast<LONG>(style),
        window_name, class_name, ex_style};
    auto create_param = reinterpret_cast<LPARAM>(&create);
    // WM_NCCREATE returning 0 or WM_CREATE returning -1 aborts creation. WM_CREATE is not sent
    // when WM_NCCREATE fails.
    if (host::call_window_proc(handle, WM_NCCREATE, 0, create_param) == 0 ||
        host::call_window_proc(handle, WM_CREATE, 0, create_param) == -1) {
        if (host::lives(handle)) host::destroy_tree(handle);
        return nullptr;
    }
    // A creation handler may have destroyed the window itself; the caller then gets null.
    if (!host::lives(handle)) return nullptr;
    if ((style & WS_VISIBLE) != 0) ShowWindow(handle, SW_SHOW);
    // Pushes the new window's state to the back end before returning.
    host::sync_current_thread();
    return handle;
}

BOOL WINAPI DestroyWindow(HWND window) {
    {
        host::WindowManager& wm = host::window_manager();
        std::lock_guard lock(wm.mutex);
        host::Window* record = host::checked_window(wm, window);
        if (record == nullptr) return FALSE;
        // Only the thread that owns a window may destroy it.
        if (record->is_desktop || record->destroying || !host::owned_by_current_thread(*record)) {
            SetLastError(ERROR_ACCESS_DENIED);
            return FALSE;
        }
    }
    // The lock is released before destroy_tree, which takes it again in short steps around each
    // message.
    host::destroy_tree(window);
    host::sync_current_thread();
    return TRUE;
}

BOOL WINAPI IsWindow(HWND window) {
    host::WindowManager& wm = host::window_manager();
    std::lock_guard lock(wm.mutex);
    return host::find_window(wm, window) != nullptr;
}

// GetMessageW and its friends: each thread's queue hands out posted messages, then input, then
// WM_PAINT, then WM_TIMER, and otherwise waits on the display for something to happen.
#include <algorithm>
#include <optional>

#include "host/display/display.h"
#include "host/kernel/kernel_api.h"
#include "host/user/backend_sync.h"
#include "host/user/painting.h"
#include "host/user/timers.h"
#include "host/user/user_api.h"
#include "host/user/window_manager.h"
#include "host/user/window_procedure.h"

namespace {

struct Filter {
    HWND window;
    UINT first;
    UINT last;

    bool matches(host::WindowManager& wm, const MSG& msg) const {
        if (first != 0 || last != 0) {
            if (msg.message < first || msg.message > last) return false;
        }
        if (window == nullptr) return true;
        for (host::Window* w = host::find_window(wm, msg.hwnd); w != nullptr; w = w->parent) {
            if (w->handle() == window) return true;
        }
        return false;
    }
};

struct Retrieved {
    MSG msg;
    int hit_test = 0;
};

std::optional<Retrieved> take_posted(host::WindowManager& wm, host::ThreadQueue& queue,
                                     const Filter& filter) {
    auto it = std::find_if(queue.posted.begin(), queue.posted.end(),
                           [&](const MSG& m) { return filter.matches(wm, m); });
    if (it == queue.posted.end()) return std::nullopt;
    Retrieved found{*it};
    queue.posted.erase(it);
    return found;
}

std::optional<Retrieved> take_input(host::WindowManager& wm, host::ThreadQueue& queue,
                                    const Filter& filter) {
    auto it = std::find_if(queue.input.begin(), queue.input.end(),
                           [&](const auto& item) { return filter.matches(wm, item.msg); });
    if (it == queue.input.end()) return std::nullopt;
    Retrieved found{it->msg, it->hit_test};
    if (it->key_serial != 0) {
        queue.returned_key =
            host::ReturnedKey{true, it->key_serial, it->msg, it->text, it->control_held};
    }
    if (it->keys) queue.keys = *it->keys;
    queue.input.erase(it);
    return found;
}

// The next message by priority, or nothing; call with the lock held.
std::optional<Retrieved> take_next(host::WindowManager& wm, host::ThreadQueue& queue,
                                   const Filter& filter) {
    if (auto posted = take_posted(wm, queue, filter)) return posted;
    if (queue.quit) {
        queue.quit = false;
        return Retrieved{MSG{nullptr, WM_QUIT, static_cast<WPARAM>(queue.quit_code), 0,
                             GetTickCount(), wm.cursor_pos}};
    }
    if (auto input = take_input(wm, queue, filter)) return input;
    if (host::Window* dirty = host::window_needing_paint(wm, queue)) {
        MSG paint{dirty->handle(), WM_PAINT, 0, 0, GetTickCount(), wm.cursor_pos};
        if (filter.matches(wm, paint)) return Retrieved{paint};
    }
    if (auto timer = host::take_due_timer(queue, host::now_ms())) {
        timer->pt = wm.cursor_pos;
        if (filter.matches(wm, *timer)) return Retrieved{*timer};
    }
    return std::nullopt;
}

// Answers what other threads sent to this thread's windows.
void answer_sent_messages() {
    host::WindowManager& wm = host::window_manager();
    for (;;) {
        host::SentMessage* sent;
        {
            std::lock_guard lock(wm.mutex);
            host::ThreadQueue& queue = host::current_queue(wm);
            if (queue.sent.empty()) return;
            sent = queue.sent.front();
            queue.sent.pop_front();
        }
        LRESULT result = host::call_window_proc(sent->msg.hwnd, sent->msg.message, sent->msg.wParam,
                                                sent->msg.lParam);
        std::lock_guard lock(wm.mutex);
        sent->result = result;
        sent->done = true;
        wm.changed.notify_all();
    }
}

// The system queues hardware input as it arrives, whatever the thread is doing; a back end's
// events wait until they are delivered, so deliver them on every look, not only before blocking.
void deliver_native_input() {
    host::display().wait_events(0);
}

std::optional<Retrieved> take_next_locked(const Filter& filter) {
    host::WindowManager& wm = host::window_manager();
    std::lock_guard lock(wm.mutex);
    return take_next(wm, host::current_queue(wm), filter);
}

// The message is chosen before the back end is brought up to date: the choice is the queue as it
// stood when the thread asked. Presenting first gave messages posted meanwhile the lead over input
// that had long been waiting, so a thread kept busy with posted messages left the close box
// unanswered for seconds.
Retrieved wait_for_message(const Filter& filter) {
    host::WindowManager& wm = host::window_manager();
    for (;;) {
        deliver_native_input();
        answer_sent_messages();
        std::optional<Retrieved> found = take_next_locked(filter);
        host::sync_current_thread();
        if (found) return *found;
        int timeout;
        {
            std::lock_guard lock(wm.mutex);
            host::ThreadQueue& queue = host::current_queue(wm);
            if (auto arrived = take_next(wm, queue, filter)) return *arrived;
            if (!queue.sent.empty() || host::has_pending_changes(wm, queue)) continue;
            timeout = host::time_to_next_timer(queue, host::now_ms());
            queue.waiting = true;
            wm.changed.notify_all();
        }
        host::display().wait_events(timeout);
        std::lock_guard lock(wm.mutex);
        host::current_queue(wm).waiting = false;
    }
}

}  // namespace

BOOL WINAPI GetMessageW(LPMSG msg, HWND window, UINT filter_min, UINT filter_max) {
    host::WindowManager& wm = host::window_manager();
    {
        std::lock_guard lock(wm.mutex);
        if (msg == nullptr || (window != nullptr && host::checked_window(wm, window) == nullptr)) {
            if (msg == nullptr) SetLastError(ERROR_INVALID_PARAMETER);
            return -1;
        }
        // Text typed after this point no longer joins the key-down handed out before.
        host::current_queue(wm).returned_key.open = false;
    }
    Retrieved found = wait_for_message(Filter{window, filter_min, filter_max});
    if (found.hit_test != 0) {
        host::call_window_proc(found.msg.hwnd, WM_SETCURSOR,
                               reinterpret_cast<WPARAM>(found.msg.hwnd),
                               MAKELPARAM(found.hit_test, found.msg.message));
    }
    *msg = found.msg;
    return msg->message == WM_QUIT ? FALSE : TRUE;
}

LRESULT WINAPI DispatchMessageW(const MSG* msg) {
    if (msg == nullptr || msg->hwnd == nullptr) return 0;
    if (msg->message == WM_TIMER && msg->lParam != 0) {
        auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
        {
            host::WindowManager& wm = host::window_manager();
            std::lock_guard lock(wm.mutex);
            if (!host::is_timer_proc(host::current_queue(wm), msg->hwnd, msg->wParam, proc)) {
                return 0;
            }
        }
        proc(msg->hwnd, WM_TIMER, msg->wParam, GetTickCount());
        return 0;
    }
    return host::call_window_proc(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

BOOL WINAPI PostMessageW(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    host::WindowManager& wm = host::window_manager();
    std::lock_guard lock(wm.mutex);
    host::ThreadQueue* queue = &host::current_queue(wm);
    if (window != nullptr) {
        host::Window* record = host::checked_window(wm, window);
        if (record == nullptr) return FALSE;
        if (record->owner == nullptr) {
            SetLastError(ERROR_ACCESS_DENIED);
            return FALSE;
        }
        queue = record->owner;
    }
    queue->posted.push_back(MSG{window, message, wparam, lparam, GetTickCount(), wm.cursor_pos});
    host::wake_owners();
    return TRUE;
}

void WINAPI PostQuitMessage(int exit_code) {
    host::WindowManager& wm = host::window_manager();
    std::lock_guard lock(wm.mutex);
    host::ThreadQueue& queue = host::current_queue(wm);
    queue.quit = true;
    queue.quit_code = exit_code;
}

// TranslateMessage: key-downs become character messages where the platform would type one.
#include "host/user/key_state.h"
#include "host/user/user_api.h"
#include "host/user/window_manager.h"

namespace {

bool same_message(const MSG& a, const MSG& b) {
    return a.hwnd == b.hwnd && a.message == b.message && a.wParam == b.wParam &&
           a.lParam == b.lParam && a.time == b.time;
}

// Ctrl+letter types the control codes 1 to 26.
std::u16string control_letter(bool control_held, WPARAM key) {
    if (!control_held || key < 'A' || key > 'Z') return {};
    return std::u16string(1, static_cast<char16_t>(key - 'A' + 1));
}

// Keys that type a control character of their own even when the back end reports no text.
std::u16string control_key(WPARAM key) {
    switch (key) {
        case VK_BACK:
            return u"\b";
        case VK_TAB:
            return u"\t";
        case VK_RETURN:
            return u"\r";
        case VK_ESCAPE:
            return u"\x1b";
        default:
            return {};
    }
}

}  // namespace

BOOL WINAPI TranslateMessage(const MSG* msg) {
    if (msg == nullptr) return FALSE;
    switch (msg->message) {
        case WM_KEYUP:
        case WM_SYSKEYUP:
            return TRUE;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            break;
        default:
            return FALSE;
    }
    host::WindowManager& wm = host::window_manager();
    std::lock_guard lock(wm.mutex);
    host::ThreadQueue& queue = host::current_queue(wm);
    host::ReturnedKey& key = queue.returned_key;
    bool own_stroke = key.open && same_message(key.msg, *msg);
    // A key-down that did not come from the queue is judged by the keyboard as it is now.
    bool control_held = own_stroke
                            ? key.control_held
                            : host::key_is_down(wm, VK_CONTROL) && !host::key_is_down(wm, VK_MENU);
    std::u16string typed = control_letter(control_held, msg->wParam);
    if (typed.empty())
        typed = own_stroke && !key.text.empty() ? key.text : control_key(msg->wParam);
    if (own_stroke) key.open = false;
    UINT char_message = msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
    for (char16_t unit : typed) {
        queue.posted.push_back(MSG{msg->hwnd, char_message, unit, msg->lParam, msg->time, msg->pt});
    }
    return TRUE;
}

// Routing of the graph window's messages to capture, presentation and the close and destroy
// steps, and of control windows' messages to their controls.
#include "runtime/window/window_proc.h"

#include "runtime/controls/control_base.h"
#include "runtime/core/graph_context.h"
#include "runtime/input/held_keys.h"
#include "runtime/input/input_signal.h"
#include "runtime/input/key_capture.h"
#include "runtime/input/mouse_capture.h"
#include "runtime/window/presentation.h"

namespace {

using zor::zorControlBase;

// owner is a control window's GWLP_USERDATA value, read as the address of its control.
zorControlBase* controlof(LONG_PTR owner) {
    return reinterpret_cast<zorControlBase*>(owner);
}

LRESULT cursorstep(HWND window) {
    // Until init_complete is set, the cursor is hidden while it is inside the client rectangle,
    // whose right and bottom edges are exclusive. Otherwise the arrow is shown, and returning 1
    // ends the cursor handling.
    if (zorcontext->init_complete.load(std::memory_order_relaxed) == 0) {
        POINT pointer;
        RECT client;
        GetCursorPos(&pointer);
        ScreenToClient(window, &pointer);
        GetClientRect(window, &client);
        if (pointer.x >= client.left && pointer.x < client.right && pointer.y >= client.top &&
            pointer.y < client.bottom) {
            SetCursor(nullptr);
            return 1;
        }
    }
    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    return 1;
}

void destroystep() {
    // The process ends before anything could wake the user thread: a wait pending there must
    // not return into the program's next statement while the exit is under way.
    if (zorcontext->ui_thread_running && zorcontext->exit_on_close) ExitProcess(0);
    // Without the exit, window_closed is raised and signalinput wakes a waiting user thread, which
    // then sees that the window is gone. PostQuitMessage ends the UI thread's GetMessageW loop.
    zorcontext->window_closed.store(1, std::memory_order_relaxed);
    signalinput();
    if (zorcontext->active_dc != nullptr) ReleaseDC(zorcontext->hwnd, zorcontext->window_dc);
    PostQuitMessage(0);
}

LRESULT closestep(HWND window, WPARAM wparam, LPARAM lparam) {
    // Without a handler, WM_CLOSE goes to DefWindowProcW, which destroys the window. With one,
    // returning 0 keeps the window open.
    void (*handler)() = zorcontext->close_handler.load(std::memory_order_relaxed);
    if (handler == nullptr) return DefWindowProcW(window, WM_CLOSE, wparam, lparam);
    handler();
    return 0;
}

// Child windows are created and destroyed on this thread, which owns the graph window. The event
// is signalled even when creation fails and request->window is null.
void windowrequeststep(WPARAM wparam, LPARAM lparam) {
    auto* request = reinterpret_cast<WindowRequest*>(lparam);
    if (request == nullptr) return;
    if (wparam != 0) {
        request->window = CreateWindowExW(request->ex_style, request->class_name, nullptr,
                                          request->style, 0, 0, 0, 0, getwindowhandle(),
                                          request->identifier, getinstancehandle(), nullptr);
    } else if (request->window != nullptr) {
        DestroyWindow(request->window);
    }
    if (request->event != nullptr) SetEvent(request->event);
}

void compositionstep(HWND window, WPARAM wparam, LPARAM lparam) {
    auto* point = reinterpret_cast<const CompositionPoint*>(lparam);
    // Only IMC_SETSTATUSWINDOWPOS with a point moves the composition window, to that point with
    // CFS_POINT; other IME control requests are dropped and return 0.
    if (wparam != IMC_SETSTATUSWINDOWPOS || point == nullptr) return;
    HIMC context = ImmGetContext(window);
    COMPOSITIONFORM form = {};
    form.dwStyle = CFS_POINT;
    form.ptCurrentPos.x = point->x;
    form.ptCurrentPos.y = point->y;
    ImmSetCompositionWindow(context, &form);
    ImmReleaseContext(window, context);
}

bool iskeymessage(UINT message) {
    return message == WM_KEYDOWN || message == WM_KEYUP || message == WM_CHAR;
}

LRESULT graphmessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    // Held keys are tracked for every message before the switch, so messages handled below still
    // update them.
    trackheldkeys(message, wparam, lparam);
    switch (message) {
        case WM_DESTROY:
            destroystep();
            return 0;
        case WM_PAINT:
            paintwindow();
            return 0;
        case WM_CLOSE:
            return closestep(window, wparam, lparam);
        case WM_ERASEBKGND:
            // Returning 1 reports the background as erased, so the class brush is not painted
            // under the blit.
            return 1;
        case WM_SETCURSOR:
            return cursorstep(window);
        case WM_TIMER:
            refreshontimer(static_cast<UINT_PTR>(wparam));
            return 0;
        case WM_IME_CONTROL:
            compositionstep(window, wparam, lparam);
            return 0;
        case kRequestWindow:
            windowrequeststep(wparam, lparam);
            return 0;
        case kRequestFocus:
            SetFocus(reinterpret_cast<HWND>(lparam));
            return 0;
        default:
            break;
    }
    // Key and mouse messages return 0 without reaching DefWindowProcW.
    if (iskeymessage(message)) {
        capturekey(message, wparam, lparam);
        return 0;
    }
    if (ismousemessage(message)) {
        mousestep(window, message, wparam, lparam);
        return 0;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

// A control window: the runtime's own steps where the routing table names them, then the
// control's handler, whose result is the procedure's.
LRESULT controlmessage(zorControlBase* control, HWND window, UINT message, WPARAM wparam,
                       LPARAM lparam) {
    trackheldkeys(message, wparam, lparam);
    if (iskeymessage(message)) {
        capturekey(message, wparam, lparam);
    } else if (ismousemessage(message)) {
        // The mouse step's result replaces lparam before the control's handler sees the message.
        lparam = mousestep(window, message, wparam, lparam);
    } else if (message == WM_IME_CONTROL) {
        compositionstep(window, wparam, lparam);
    } else if (message == kRequestWindow) {
        windowrequeststep(wparam, lparam);
    } else if (message == kRequestFocus) {
        SetFocus(reinterpret_cast<HWND>(lparam));
    }
    return control->handleWindowMessage(message, wparam, lparam);
}

LRESULT editcolour(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    // WM_CTLCOLOREDIT carries the edit window in lparam. Its user data names the control that
    // answers, and an edit without one gets default handling.
    LONG_PTR owner = GetWindowLongPtrW(reinterpret_cast<HWND>(lparam), GWLP_USERDATA);
    if (owner == 0) return DefWindowProcW(window, message, wparam, lparam);
    return controlof(owner)->handleWindowMessage(message, wparam, lparam);
}

}  // namespace

void markcloserequest() {
    // signalinput wakes a user thread waiting for input, so it can see the request through
    // closerequested.
    zorcontext->close_requested.store(1, std::memory_order_relaxed);
    signalinput();
}

int setclosehandler(void (*handler)()) {
    zorcontext->close_handler.store(handler, std::memory_order_relaxed);
    return 0;
}

LRESULT CALLBACK graphwindowproc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    LONG_PTR owner = GetWindowLongPtrW(window, GWLP_USERDATA);
    // A window of this class whose user data is not yet set, such as the graph window inside
    // CreateWindowExW, gets default handling.
    if (owner == 0) return DefWindowProcW(window, message, wparam, lparam);
    // This is routed to the edit's own control before the owner test, whichever window receives
    // it.
    if (message == WM_CTLCOLOREDIT) return editcolour(window, message, wparam, lparam);
    // The graph window carries the context as its user data; any other value is taken as a
    // control's address.
    if (owner == reinterpret_cast<LONG_PTR>(zorcontext))
        return graphmessage(window, message, wparam, lparam);
    return controlmessage(controlof(owner), window, message, wparam, lparam);
}

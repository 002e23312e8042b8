// The UI thread's body: it registers the class, creates the graph window, runs the set-up and
// pumps the window's messages until the window is destroyed.
#include "runtime/window/ui_thread.h"

#include <atomic>

#include "runtime/core/graph_context.h"
#include "runtime/graphics.h"
#include "runtime/window/window_proc.h"

namespace {

// uithreadmain sets this with release when the window cannot be created, and uithreadfailed reads
// it with acquire; nothing here clears it.
std::atomic<bool> window_creation_failed{false};

// EnumResourceNamesW callback: FALSE stops the enumeration once an icon loads, and TRUE skips a
// resource that fails to load. found carries the address of the caller's HICON.
BOOL CALLBACK takefirsticon(HMODULE module, LPCWSTR, LPWSTR name, LONG_PTR found) {
    HANDLE icon = LoadImageW(module, name, IMAGE_ICON, 0, 0, LR_DEFAULTSIZE);
    if (icon == nullptr) return TRUE;
    *reinterpret_cast<HICON*>(found) = static_cast<HICON>(icon);
    return FALSE;
}

HICON findmoduleicon(HINSTANCE instance) {
    HICON icon = nullptr;
    // Animated icons are tried first, then icon groups, then single icons; the first type that
    // yields one wins, and the stock logo icon is the fallback.
    for (LPCWSTR type : {RT_ANIICON, RT_GROUP_ICON, RT_ICON}) {
        EnumResourceNamesW(instance, type, takefirsticon, reinterpret_cast<LONG_PTR>(&icon));
        if (icon != nullptr) return icon;
    }
    return LoadIconW(nullptr, IDI_WINLOGO);
}

void installclosebehaviour() {
    int flags = opensettings.mode_flags;
    zorcontext->init_complete.store(0, std::memory_order_relaxed);
    zorcontext->close_requested.store(0, std::memory_order_relaxed);
    // With INIT_CLOSEREQUEST the close box only records a request through markcloserequest, so the
    // window stays. Without it, exit_on_close makes WM_DESTROY end the process.
    zorcontext->exit_on_close = (flags & INIT_CLOSEREQUEST) ? 0 : 1;
    if (flags & INIT_CLOSEREQUEST) setclosehandler(markcloserequest);
}

bool windowclosed() {
    return zorcontext->window_closed.load(std::memory_order_relaxed) != 0;
}

}  // namespace

bool uithreadfailed() {
    return window_creation_failed.load(std::memory_order_acquire);
}

void registergraphclass(HINSTANCE instance) {
    WNDCLASSEXW window_class = {};
    window_class.cbSize = sizeof window_class;
    window_class.style = CS_HREDRAW | CS_VREDRAW;
    window_class.lpfnWndProc = graphwindowproc;
    window_class.hInstance = instance;
    window_class.hIcon = findmoduleicon(instance);
    window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    window_class.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
    window_class.lpszClassName = zorcontext->class_name;
    RegisterClassExW(&window_class);
}

int creategraphwindow(HINSTANCE instance, int show) {
    int width = zorcontext->width + 2 * GetSystemMetrics(SM_CXFRAME);
    int height =
        zorcontext->height + 2 * GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
    HWND window = CreateWindowExW(opensettings.window_exstyle, zorcontext->class_name,
                                  zorcontext->window_title, opensettings.window_style & 0xefffffffu,
                                  opensettings.window_x, opensettings.window_y, width, height,
                                  nullptr, nullptr, instance, nullptr);
    zorcontext->hwnd = window;
    // On failure hwnd stays null and none of the steps below run.
    if (window == nullptr) return 0;
    // graphwindowproc uses this user data to tell the graph window from control windows; until it
    // is set, messages go to DefWindowProcW.
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(zorcontext));
    zorcontext->window_closed.store(0, std::memory_order_relaxed);
    ShowWindow(window, show);
    if (opensettings.window_exstyle & WS_EX_TOPMOST)
        SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    return 1;
}

DWORD WINAPI uithreadmain(LPVOID start) {
    registergraphclass(zorcontext->instance);
    if (!creategraphwindow(zorcontext->instance, SW_SHOW)) {
        window_creation_failed.store(true, std::memory_order_release);
        return static_cast<DWORD>(-1);
    }
    // Resources are set up after the window exists and before window_ready is published with
    // release, so a thread that reads window_ready with acquire also sees them.
    static_cast<const UiThreadStart*>(start)->setupresources();
    installclosebehaviour();
    zorcontext->ui_thread_running = 1;
    zorcontext->in_delay.store(0, std::memory_order_relaxed);
    SetTimer(zorcontext->hwnd, kRefreshTimerId, kRefreshTimerPeriod, nullptr);
    zorcontext->window_ready.store(1, std::memory_order_release);
    // A window destroyed during set-up ends the thread before the message loop starts.
    if (windowclosed()) return 0;
    for (;;) {
        MSG msg;
        if (GetMessageW(&msg, nullptr, 0, 0)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        } else {
            // A zero result means WM_QUIT, which destroystep posts after setting window_closed, so
            // the check below ends the loop.
            Sleep(1);
        }
        if (windowclosed()) return 0;
    }
}

HWND getwindowhandle() {
    return zorcontext->hwnd;
}

HINSTANCE getinstancehandle() {
    return zorcontext->instance;
}

// Opening the graph: setopenmode, both forms of initgraph, the size rule, the set-up of the
// graph's resources and hidegraph.
#include <atomic>
#include <cstdio>
#include <new>
#include <vector>

#include "runtime/controls/control_base.h"
#include "runtime/core/graph_context.h"
#include "runtime/graphics.h"
#include "runtime/image/page_guard.h"
#include "runtime/input/event_queue.h"
#include "runtime/logo/logo.h"
#include "runtime/window/ui_thread.h"

namespace {

constexpr int kDriverSized = 12;

// The zero-fill of the first initgraph: every field 0 or null.
void resetcontext() {
    zorcontext->~GraphContext();
    new (zorcontext) GraphContext{};
}

void startgdiplus() {
    Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    Gdiplus::GdiplusStartup(&token, &input, nullptr);
    zorcontext->gdiplus_token = token;
}

void copytext(wchar_t* dst, size_t capacity, const wchar_t* src) {
    size_t i = 0;
    for (; i + 1 < capacity && src[i] != 0; ++i) dst[i] = src[i];
    dst[i] = 0;
}

// Without a window the wait below would never end: say why and stop.
[[noreturn]] void failwithoutwindow() {
    std::fputs("ZOR: initgraph could not create the graph window", stderr);
    if (opensettings.window_style & WS_CHILD)
        std::fputs(" (mode flags 0x001|0x002 ask for a child window, which needs a parent)",
                   stderr);
    std::fputs("; the program ends.\n", stderr);
    ExitProcess(static_cast<UINT>(-1));
}

void constructrootcontrol() {
    // Built once per process; its destructor runs at normal exit.
    static zor::zorControlBase root;
    (void)root;
}

// The queues that a repeat initgraph replaces stay alive: the UI thread may still be pushing a
// message it captured into one of them.
void retirequeues() {
    static std::vector<EventQueue*>* queues = new std::vector<EventQueue*>;
    queues->push_back(zorcontext->key_queue);
    queues->push_back(zorcontext->mouse_queue);
}

// The UI thread reads the queue fields while the user thread replaces them: it must see a queue
// that is already built.
void publishqueues() {
    std::atomic_ref<EventQueue*>(zorcontext->key_queue)
        .store(new EventQueue, std::memory_order_release);
    std::atomic_ref<EventQueue*>(zorcontext->mouse_queue)
        .store(new EventQueue, std::memory_order_release);
}

// The UI thread paints from the buffer only while it keeps the user thread out of the pages,
// so a replaced buffer is no longer in use once the guard is held.
void replacepaintbuffer() {
    PageGuard guard;
    PIMAGE replaced = zorcontext->paint_buffer;
    zorcontext->paint_buffer = newimage();
    if (replaced != nullptr) freeimage(replaced);
}

// Only the user thread presents through the window's device context; the one replaced goes.
void replacewindowdc() {
    HDC replaced = zorcontext->window_dc;
    zorcontext->window_dc = GetDC(zorcontext->hwnd);
    zorcontext->active_dc = zorcontext->window_dc;
    if (replaced != nullptr) ReleaseDC(zorcontext->hwnd, replaced);
}

void resizepages() {
    PageGuard guard;
    for (PIMAGE page : zorcontext->pages)
        if (page != nullptr) page->createimage(zorcontext->width, zorcontext->height);
}

void selectfirstpage() {
    setdrawpage(0);
    setdrawtarget(nullptr);
    setshowpage(0);
    setwindowview(0, 0, zorcontext->width, zorcontext->height);
}

// The graph size from a packed mode word (driver 12: signed 16-bit halves, negative = screen)
// or 640 x 480 for any other driver.
void setgraphsize(int mode, int driver) {
    if (driver != kDriverSized) {
        zorcontext->width = 640;
        zorcontext->height = 480;
        return;
    }
    RECT screen;
    GetWindowRect(GetDesktopWindow(), &screen);
    zorcontext->width = static_cast<int16_t>(mode & 0xFFFF);
    zorcontext->height = static_cast<int16_t>((static_cast<uint32_t>(mode) >> 16) & 0xFFFF);
    if (zorcontext->width < 0) zorcontext->width = screen.right;
    if (zorcontext->height < 0) zorcontext->height = screen.bottom;
}

// The UI thread runs this right after it created the graph window; a repeat initgraph runs it
// again: window device context, paint buffer, the two queues, page 0 and the window view.
void setupgraphresources() {
    replacewindowdc();
    replacepaintbuffer();
    publishqueues();
    selectfirstpage();
}

void startuithread() {
    zorcontext->window_ready.store(0, std::memory_order_relaxed);
    static UiThreadStart start{setupgraphresources};
    HANDLE thread = CreateThread(nullptr, 0, uithreadmain, &start, CREATE_SUSPENDED, nullptr);
    if (thread == nullptr) failwithoutwindow();
    ResumeThread(thread);
    while (zorcontext->window_ready.load(std::memory_order_acquire) == 0) {
        if (uithreadfailed()) failwithoutwindow();
        Sleep(1);
    }
}

void firstinitgraph(int mode, int driver) {
    resetcontext();
    startgdiplus();
    opensettings.graph_initialised = 1;
    setgraphsize(mode, driver);
    zorcontext->instance = GetModuleHandleW(nullptr);
    copytext(zorcontext->class_name, 32, L"Tarvex");
    copytext(zorcontext->window_title, 128, L"ZOR15.04 VC2010x86");
    startuithread();
    UpdateWindow(zorcontext->hwnd);
    constructrootcontrol();
    if (opensettings.mode_flags & INIT_LOGO) playstartlogo();
    if (opensettings.mode_flags & INIT_MANUALREFRESH) setrefreshmode(1);
    zorcontext->init_complete.store(1, std::memory_order_relaxed);
}

void repeatinitgraph(int mode, int driver) {
    // The window cannot come back once destroyed: the UI thread has ended with it.
    if (zorcontext->window_closed.load(std::memory_order_relaxed) || !IsWindow(zorcontext->hwnd)) {
        std::fputs(
            "ZOR: initgraph after the graph window was closed: refused, "
            "the window cannot be opened again in this process.\n",
            stderr);
        return;
    }
    zorcontext->close_requested.store(0, std::memory_order_relaxed);
    zorcontext->window_closed.store(0, std::memory_order_relaxed);
    setgraphsize(mode, driver);
    resizepages();
    retirequeues();
    setupgraphresources();
    ShowWindow(zorcontext->hwnd, SW_SHOW);
}

}  // namespace

void setopenmode(int flags, int x, int y) {
    opensettings.openmode_set = 1;
    opensettings.mode_flags = flags;
    opensettings.window_exstyle = 0;
    if (!(flags & INIT_BORDERLESS))
        opensettings.window_style = 0x12ca0000;
    else
        opensettings.window_style = (flags & INIT_CHILD) ? 0x52000000 : 0x92000000;
    if (flags & INIT_TOPMOST) opensettings.window_exstyle = WS_EX_TOPMOST;
    opensettings.window_x = x;
    opensettings.window_y = y;
}

void initgraph(int width, int height, int flags) {
    int mode =
        static_cast<int>((static_cast<uint32_t>(height) << 16) | static_cast<uint32_t>(width));
    int driver = kDriverSized;
    if (opensettings.openmode_set == 0) setopenmode(flags, CW_USEDEFAULT, CW_USEDEFAULT);
    initgraph(&driver, &mode, "");
}

void initgraph(int* driver, int* mode, const char*) {
    opensettings.openmode_set = 0;
    if (opensettings.graph_initialised == 0)
        firstinitgraph(*mode, *driver);
    else
        repeatinitgraph(*mode, *driver);
}

void hidegraph() {
    ShowWindow(zorcontext->hwnd, SW_HIDE);
}

// The test API of host/headless.h on Windows: real input through SendInput, client pixels
// copied from the window's device context, state from the window manager's own queries.
#include <atomic>
#include <chrono>
#include <thread>

#include "host/headless.h"

namespace headless {
namespace {

// Another program's window, for deactivate: it has a thread and a message loop of its own, so it
// takes the keyboard without the thread under test, and the searches here pass over it.
std::atomic<HWND> elsewhere{nullptr};
// Set while elsewhere holds the keyboard: keys are then typed into it, as the user's would be,
// until a click brings the graph window forward again.
bool keyboard_elsewhere = false;

HWND make_elsewhere() {
    HANDLE created = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::thread([created] {
        HINSTANCE instance = GetModuleHandleW(nullptr);
        WNDCLASSW window_class{};
        window_class.lpfnWndProc = DefWindowProcW;
        window_class.hInstance = instance;
        window_class.lpszClassName = L"ZorTestElsewhere";
        RegisterClassW(&window_class);
        elsewhere = CreateWindowExW(0, L"ZorTestElsewhere", L"elsewhere",
                                    WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 160, 120, nullptr,
                                    nullptr, instance, nullptr);
        SetEvent(created);
        MSG message;
        while (GetMessageW(&message, nullptr, 0, 0) > 0) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }).detach();
    WaitForSingleObject(created, INFINITE);
    CloseHandle(created);
    return elsewhere;
}

struct Search {
    const wchar_t* title;
    HWND found;
};

BOOL CALLBACK match_window(HWND window, LPARAM search_address) {
    auto* search = reinterpret_cast<Search*>(search_address);
    if (window == elsewhere) return TRUE;
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != GetCurrentProcessId()) return TRUE;
    if (search->title != nullptr) {
        wchar_t title[256] = {};
        GetWindowTextW(window, title, 256);
        if (wcscmp(title, search->title) != 0) return TRUE;
    }
    search->found = window;
    return FALSE;
}

BOOL CALLBACK collect_window(HWND window, LPARAM list_address) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == GetCurrentProcessId())
        reinterpret_cast<std::vector<HWND>*>(list_address)->push_back(window);
    return TRUE;
}

std::vector<HWND> own_windows() {
    std::vector<HWND> windows;
    EnumWindows(collect_window, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

// Input goes to the foreground window, as the user's would: the graph window is brought there.
void bring_forward() {
    if (keyboard_elsewhere) return;
    HWND window = find_window();
    if (window != nullptr && GetForegroundWindow() != window) {
        SetForegroundWindow(window);
        wait_idle(200);
    }
}

void send(INPUT input) {
    SendInput(1, &input, sizeof input);
}

// Keys that a keyboard sends with the E0 prefix: the right-hand Ctrl and Alt, the arrows and
// the block above them, the number pad's divide key, Num Lock, Print Screen, and the Windows
// and menu keys.
bool extended(int virtual_key) {
    switch (virtual_key) {
        case VK_RCONTROL: case VK_RMENU: case VK_INSERT: case VK_DELETE: case VK_HOME:
        case VK_END: case VK_PRIOR: case VK_NEXT: case VK_LEFT: case VK_RIGHT: case VK_UP:
        case VK_DOWN: case VK_DIVIDE: case VK_NUMLOCK: case VK_SNAPSHOT: case VK_LWIN:
        case VK_RWIN: case VK_APPS:
            return true;
        default:
            return false;
    }
}

INPUT key_input(WORD virtual_key, WORD scan, DWORD flags) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtual_key;
    input.ki.wScan = scan;
    input.ki.dwFlags = flags;
    return input;
}

// The system takes the key's scan code too, and the E0 flag where the key has it.
void send_key(int virtual_key, DWORD flags) {
    WORD scan = static_cast<WORD>(MapVirtualKeyW(static_cast<UINT>(virtual_key), MAPVK_VK_TO_VSC));
    if (extended(virtual_key)) flags |= KEYEVENTF_EXTENDEDKEY;
    send(key_input(static_cast<WORD>(virtual_key), scan, flags));
}

// To the exact pixel, which absolute SendInput positions (1/65536 of the screen) round; a
// pointer already there does not move, which would be a move all the same.
void place_pointer(int screen_x, int screen_y) {
    POINT pointer{};
    if (!GetCursorPos(&pointer) || pointer.x != screen_x || pointer.y != screen_y)
        SetCursorPos(screen_x, screen_y);
}

// Buttons and the wheel act where the pointer is.
INPUT mouse_input(DWORD flags, DWORD data = 0) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.mouseData = data;
    input.mi.dwFlags = flags;
    return input;
}

}  // namespace

// The system's own screen: its size is not ours to choose.
void use(int, int) {}

HWND find_window(const wchar_t* title) {
    Search search{title, nullptr};
    EnumWindows(match_window, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND wait_for_window(const wchar_t* title, int timeout_ms) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    for (;;) {
        if (HWND window = find_window(title)) return window;
        if (std::chrono::steady_clock::now() >= deadline) return nullptr;
        Sleep(1);
    }
}

WindowState state(HWND window) {
    WindowState s;
    if (!IsWindow(window)) return s;
    s.exists = true;
    wchar_t text[256] = {};
    GetWindowTextW(window, text, 256);
    s.title = text;
    // The system draws the frame's caption from the window text itself.
    s.shown_title = text;
    GetClassNameW(window, text, 256);
    s.class_name = text;
    s.style = static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE));
    s.ex_style = static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE));
    s.visible = IsWindowVisible(window) != FALSE;
    s.topmost = (s.ex_style & WS_EX_TOPMOST) != 0;
    CURSORINFO cursor{};
    cursor.cbSize = sizeof cursor;
    if (GetCursorInfo(&cursor)) s.cursor_visible = (cursor.flags & CURSOR_SHOWING) != 0;
    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    if (GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &thread))
        s.mouse_captured = thread.hwndCapture == window;
    GetClientRect(window, &s.client);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&s.client), 2);
    GetWindowRect(window, &s.outer);
    return s;
}

std::vector<uint32_t> client_pixels(HWND window, int* width, int* height) {
    RECT client{};
    int w = 0;
    int h = 0;
    std::vector<uint32_t> pixels;
    if (GetClientRect(window, &client)) {
        w = client.right;
        h = client.bottom;
    }
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HDC window_dc = w > 0 && h > 0 ? GetDC(window) : nullptr;
    HDC copy_dc = window_dc ? CreateCompatibleDC(window_dc) : nullptr;
    HBITMAP copy =
        copy_dc ? CreateDIBSection(window_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0) : nullptr;
    if (copy != nullptr) {
        HGDIOBJ old = SelectObject(copy_dc, copy);
        if (BitBlt(copy_dc, 0, 0, w, h, window_dc, 0, 0, SRCCOPY)) {
            GdiFlush();
            const auto* words = static_cast<const uint32_t*>(bits);
            pixels.assign(words, words + static_cast<size_t>(w) * h);
        }
        SelectObject(copy_dc, old);
        DeleteObject(copy);
    }
    if (copy_dc) DeleteDC(copy_dc);
    if (window_dc) ReleaseDC(window, window_dc);
    if (pixels.empty()) w = h = 0;
    if (width) *width = w;
    if (height) *height = h;
    return pixels;
}

uint32_t client_pixel(HWND window, int x, int y) {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels = client_pixels(window, &width, &height);
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    return pixels[static_cast<size_t>(y) * width + x];
}

// The text comes from the keyboard layout, as a real key press gives it (TranslateMessage).
void key_down(int virtual_key, const wchar_t*, bool) {
    bring_forward();
    send_key(virtual_key, 0);
}

void key_up(int virtual_key) {
    bring_forward();
    send_key(virtual_key, KEYEVENTF_KEYUP);
}

void type_key(int virtual_key, const wchar_t* text) {
    key_down(virtual_key, text);
    key_up(virtual_key);
}

void type_text(const wchar_t* text) {
    if (text == nullptr) return;
    bring_forward();
    for (const wchar_t* unit = text; *unit != L'\0'; ++unit) {
        send(key_input(0, *unit, KEYEVENTF_UNICODE));
        send(key_input(0, *unit, KEYEVENTF_UNICODE | KEYEVENTF_KEYUP));
    }
}

void mouse_move(int screen_x, int screen_y) {
    bring_forward();
    place_pointer(screen_x, screen_y);
}

void mouse_button(int button, bool down, int screen_x, int screen_y) {
    static constexpr DWORD kDown[] = {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_RIGHTDOWN,
                                      MOUSEEVENTF_MIDDLEDOWN};
    static constexpr DWORD kUp[] = {MOUSEEVENTF_LEFTUP, MOUSEEVENTF_RIGHTUP, MOUSEEVENTF_MIDDLEUP};
    if (button < 0 || button > 2) return;
    // A click on the window activates it.
    keyboard_elsewhere = false;
    bring_forward();
    place_pointer(screen_x, screen_y);
    send(mouse_input(down ? kDown[button] : kUp[button]));
}

void mouse_wheel(int delta, int screen_x, int screen_y) {
    bring_forward();
    place_pointer(screen_x, screen_y);
    send(mouse_input(MOUSEEVENTF_WHEEL, static_cast<DWORD>(delta)));
}

void deactivate(HWND) {
    HWND other = elsewhere != nullptr ? elsewhere.load() : make_elsewhere();
    keyboard_elsewhere = true;
    SetForegroundWindow(other);
    wait_idle(200);
}

// What the close box of the frame sends.
void press_close(HWND window) {
    PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
}

void expose(HWND window) {
    InvalidateRect(window, nullptr, FALSE);
}

// Input reaches the owner thread's queue at once, but the system tells no other thread when
// that queue is empty: each round trip of a sent message lets the owner thread go once more
// through its message loop, which takes the next message queued before it.
bool wait_idle(int timeout_ms) {
    constexpr int kRoundTrips = 8;
    for (HWND window : own_windows()) {
        for (int i = 0; i < kRoundTrips; ++i) {
            DWORD_PTR result = 0;
            if (!SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL,
                                     static_cast<UINT>(timeout_ms), &result))
                return false;
        }
    }
    return true;
}

}  // namespace headless

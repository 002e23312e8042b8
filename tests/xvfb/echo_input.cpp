// A window of the host layer alone, for the real-server tests: it paints its left half red and
// its right half blue, and prints every keyboard, mouse and close message it receives, one per
// line, until its window is closed. Typing m moves and enlarges it, b shows a message box; the
// left button captures the mouse while it is down. With the argument "popup" the window is a
// borderless, always-on-top popup at a given place.
#include <cstdio>
#include <cstring>

#include "host/win32.h"

namespace {

// Client size of the normal window, and the whole size of the popup, which has no frame.
constexpr int kClientWidth = 320;
constexpr int kClientHeight = 240;
constexpr POINT kPopupPlace = {100, 120};
// Where typing m puts the window: outer position and how much it grows.
constexpr POINT kMovedPlace = {200, 150};
constexpr int kGrowWidth = 100;
constexpr int kGrowHeight = 50;

// BitBlt with PATCOPY and no source paints the rectangle with the selected brush. The previous
// object is selected back before the brush is deleted, so the DC never holds a deleted brush.
void fill(HDC dc, const RECT& area, COLORREF colour) {
    LOGBRUSH solid{BS_SOLID, colour, 0};
    HBRUSH brush = CreateBrushIndirect(&solid);
    HGDIOBJ previous = SelectObject(dc, brush);
    BitBlt(dc, area.left, area.top, area.right - area.left, area.bottom - area.top, nullptr, 0, 0,
           PATCOPY);
    SelectObject(dc, previous);
    DeleteObject(brush);
}

void paint(HWND window) {
    RECT client;
    GetClientRect(window, &client);
    // Integer halving: a 320-pixel client gives red in columns 0 to 159 and blue from 160, and an
    // odd width gives the extra column to blue.
    LONG middle = client.right / 2;
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    fill(dc, RECT{0, 0, middle, client.bottom}, RGB(255, 0, 0));
    fill(dc, RECT{middle, 0, client.right, client.bottom}, RGB(0, 0, 255));
    EndPaint(window, &ps);
}

void move_and_grow(HWND window) {
    RECT outer;
    GetWindowRect(window, &outer);
    // The outer size is kept and grown, not the client size. For example, a 328 x 267 window
    // becomes 428 x 317 with its corner at (200, 150).
    MoveWindow(window, kMovedPlace.x, kMovedPlace.y, outer.right - outer.left + kGrowWidth,
               outer.bottom - outer.top + kGrowHeight, TRUE);
    // The whole client area is repainted without erasing first, because paint covers every pixel.
    InvalidateRect(window, nullptr, FALSE);
}

void show_message_box(HWND window) {
    // MessageBoxW is modal and runs its own message loop; messages for this window keep reaching
    // window_proc while the box is up. The printed value is the id of the button chosen, or 0 if
    // the box could not be shown.
    int chosen = MessageBoxW(window, L"Something to say", L"ZOR box", MB_OK | MB_ICONERROR);
    std::printf("box %d\n", chosen);
}

// A null return tells window_proc the message is not a mouse message. Double-click messages arrive
// only because the class is registered with CS_DBLCLKS.
const char* mouse_name(UINT message) {
    switch (message) {
        case WM_LBUTTONDOWN:
            return "lbuttondown";
        case WM_LBUTTONUP:
            return "lbuttonup";
        case WM_LBUTTONDBLCLK:
            return "lbuttondblclk";
        case WM_RBUTTONDOWN:
            return "rbuttondown";
        case WM_RBUTTONUP:
            return "rbuttonup";
        case WM_RBUTTONDBLCLK:
            return "rbuttondblclk";
        case WM_MBUTTONDOWN:
            return "mbuttondown";
        case WM_MBUTTONUP:
            return "mbuttonup";
        case WM_MBUTTONDBLCLK:
            return "mbuttondblclk";
        case WM_MOUSEMOVE:
            return "move";
        default:
            return nullptr;
    }
}

const char* key_name(UINT message) {
    switch (message) {
        case WM_KEYDOWN:
            return "keydown";
        case WM_KEYUP:
            return "keyup";
        case WM_SYSKEYDOWN:
            return "syskeydown";
        case WM_SYSKEYUP:
            return "syskeyup";
        default:
            return nullptr;
    }
}

// Key messages: the virtual key, the scan code and the previous-state bit (a repeat).
void print_key(const char* name, WPARAM wparam, LPARAM lparam) {
    // Bits 16 to 23 of lparam hold the scan code, and bit 30 is set when the key was already down.
    unsigned scan_code = (static_cast<unsigned>(lparam) >> 16) & 0xFF;
    unsigned was_down = (static_cast<unsigned>(lparam) >> 30) & 1;
    std::printf("%s %u %u %u\n", name, static_cast<unsigned>(wparam), scan_code, was_down);
}

void print_wheel(HWND window, WPARAM wparam, LPARAM lparam) {
    // Wheel messages carry screen coordinates, unlike the other mouse messages. They are converted
    // to client coordinates so every printed position uses one frame. The delta is the signed high
    // word of wparam.
    POINT at{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
    ScreenToClient(window, &at);
    std::printf("wheel %d %d %d\n", static_cast<short>(HIWORD(wparam)), static_cast<int>(at.x),
                static_cast<int>(at.y));
}

LRESULT CALLBACK window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (const char* name = key_name(message)) {
        print_key(name, wparam, lparam);
    } else if (const char* name = mouse_name(message)) {
        // Mouse positions are client coordinates and can be negative or beyond the client size
        // while the mouse is captured.
        std::printf("%s %d %d\n", name, GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam));
        if (message == WM_LBUTTONDOWN) SetCapture(window);
        if (message == WM_LBUTTONUP) ReleaseCapture();
    } else if (message == WM_CHAR) {
        std::printf("char %u\n", static_cast<unsigned>(wparam));
        if (wparam == 'm') move_and_grow(window);
        if (wparam == 'b') show_message_box(window);
    } else if (message == WM_MOUSEWHEEL) {
        print_wheel(window, wparam, lparam);
    } else if (message == WM_PAINT) {
        paint(window);
        // BeginPaint and EndPaint have already validated the area, so WM_PAINT does not reach
        // DefWindowProcW.
        return 0;
    } else if (message == WM_CLOSE) {
        // WM_CLOSE still goes on to DefWindowProcW, which destroys the window. WM_DESTROY then
        // posts the quit message that ends the loop in main.
        std::printf("close\n");
    } else if (message == WM_DESTROY) {
        PostQuitMessage(0);
    }
    // Flushed after every message so that a process reading through a pipe sees each line as soon
    // as it is printed.
    std::fflush(stdout);
    return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace

HWND create_window(const wchar_t* class_name, bool popup) {
    if (popup) {
        return CreateWindowExW(WS_EX_TOPMOST, class_name, L"ZOR echo popup", WS_POPUP,
                               kPopupPlace.x, kPopupPlace.y, kClientWidth, kClientHeight, nullptr,
                               nullptr, nullptr, nullptr);
    }
    // The thick frame and maximize box are removed, so the user cannot change the size.
    DWORD style = WS_OVERLAPPEDWINDOW & ~(WS_THICKFRAME | WS_MAXIMIZEBOX);
    int frame = GetSystemMetrics(SM_CXFRAME);
    int caption = GetSystemMetrics(SM_CYCAPTION);
    // The outer size is built from the client size plus two frame widths and one caption height.
    // For example, a 4-pixel frame and a 19-pixel caption give 328 x 267.
    return CreateWindowExW(0, class_name, L"ZOR echo \u00e9\u20ac", style, CW_USEDEFAULT,
                           CW_USEDEFAULT, kClientWidth + 2 * frame,
                           kClientHeight + caption + 2 * frame, nullptr, nullptr, nullptr, nullptr);
}

int main(int argc, char** argv) {
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof(window_class);
    window_class.style = CS_DBLCLKS;
    window_class.lpfnWndProc = window_proc;
    window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    window_class.lpszClassName = L"ZorEchoInput";
    RegisterClassExW(&window_class);

    // Any argument other than "popup" gives the normal window.
    bool popup = argc > 1 && std::strcmp(argv[1], "popup") == 0;
    HWND window = create_window(window_class.lpszClassName, popup);
    if (window == nullptr) return 2;
    ShowWindow(window, SW_SHOW);

    MSG msg;
    // GetMessageW returns 0 on WM_QUIT and -1 on failure, and both end the loop. TranslateMessage
    // produces the WM_CHAR messages that the m and b keys rely on.
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}

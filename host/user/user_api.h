// The window manager of the host layer: classes, windows, message queues, timers, painting,
// geometry, cursor, mouse capture, key state, focus, message boxes and the input-method spot.
#pragma once

#include "host/win32_types.h"

// Passed in lParam of WM_NCCREATE and WM_CREATE.
typedef struct tagCREATESTRUCTW {
    // CreateWindowExW fills this struct with a positional brace initializer, so the field order
    // here decides which argument lands in which field. Reordering fields would silently swap
    // values there.
    LPVOID lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    // Height comes before width and y before x. CreateWindowExW passes height, width, y, x in
    // exactly this order.
    int cy;
    int cx;
    int y;
    int x;
    // CreateWindowExW casts its DWORD style argument to LONG for this field.
    LONG style;
    LPCWSTR lpszName;
    LPCWSTR lpszClass;
    DWORD dwExStyle;
} CREATESTRUCTW;

// Errors and codes of the window manager beyond the shared ones.
#define ERROR_ACCESS_DENIED 5u
// Hit-test codes, used as wParam of the WM_NC mouse messages below.
#define ERROR_RESOURCE_NAME_NOT_FOUND 1814u

#define HTCLIENT 1
#define HTCAPTION 2
#define HTBORDER 18
// Mouse messages over a window frame; wParam is the hit-test code, lParam the screen point.
#define WM_NCMOUSEMOVE 0x00A0u
#define WM_NCLBUTTONDOWN 0x00A1u

// Shows the window without making it the active one.
#define SW_SHOWNOACTIVATE 4

// Returns atoms counting up from 0xC000. Returns 0 with an error set for a null structure, a
// missing procedure, or a name that is null, an atom or empty. Also returns 0 for a name already
// registered, compared without case.
ATOM WINAPI RegisterClassExW(const WNDCLASSEXW* window_class);
// Returns null when the class is unknown, when the parent is unusable, when WM_NCCREATE returns 0
// or WM_CREATE returns -1, or when a handler destroys the window. WS_VISIBLE takes effect only
// after both creation messages.
HWND WINAPI CreateWindowExW(DWORD ex_style, LPCWSTR class_name, LPCWSTR window_name, DWORD style,
                            int x, int y, int width, int height, HWND parent, HMENU menu,
                            HINSTANCE instance, LPVOID param);
// Only the owning thread may destroy a window. The desktop, and a window already being destroyed,
// are refused with ERROR_ACCESS_DENIED.
BOOL WINAPI DestroyWindow(HWND window);
BOOL WINAPI IsWindow(HWND window);
BOOL WINAPI ShowWindow(HWND window, int command);
BOOL WINAPI IsWindowVisible(HWND window);
BOOL WINAPI UpdateWindow(HWND window);
BOOL WINAPI SetWindowPos(HWND window, HWND insert_after, int x, int y, int cx, int cy, UINT flags);
BOOL WINAPI MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
BOOL WINAPI GetClientRect(HWND window, LPRECT rect);
BOOL WINAPI GetWindowRect(HWND window, LPRECT rect);
HWND WINAPI GetParent(HWND window);
BOOL WINAPI ClientToScreen(HWND window, LPPOINT point);
BOOL WINAPI ScreenToClient(HWND window, LPPOINT point);
// The desktop's rectangle is refreshed from the display's screen size on each lookup.
HWND WINAPI GetDesktopWindow();
int WINAPI GetSystemMetrics(int index);
LONG_PTR WINAPI SetWindowLongPtrW(HWND window, int index, LONG_PTR value);
LONG_PTR WINAPI GetWindowLongPtrW(HWND window, int index);
int WINAPI GetWindowTextW(HWND window, LPWSTR text, int max_count);
BOOL WINAPI SetWindowTextW(HWND window, LPCWSTR text);

BOOL WINAPI GetMessageW(LPMSG msg, HWND window, UINT filter_min, UINT filter_max);
// Key-ups return TRUE and post nothing. Each key-down posts one WM_CHAR or WM_SYSCHAR per UTF-16
// unit typed.
BOOL WINAPI TranslateMessage(const MSG* msg);
LRESULT WINAPI DispatchMessageW(const MSG* msg);
BOOL WINAPI PostMessageW(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT WINAPI SendMessageW(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
void WINAPI PostQuitMessage(int exit_code);
LRESULT WINAPI DefWindowProcW(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

UINT_PTR WINAPI SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC timer_proc);
BOOL WINAPI KillTimer(HWND window, UINT_PTR id);

BOOL WINAPI InvalidateRect(HWND window, const RECT* rect, BOOL erase);
BOOL WINAPI ValidateRect(HWND window, const RECT* rect);
HDC WINAPI BeginPaint(HWND window, LPPAINTSTRUCT paint);
BOOL WINAPI EndPaint(HWND window, const PAINTSTRUCT* paint);
// GetDC returns null for a handle that is not a window. ReleaseDC returns 1 or 0 from GDI's
// answer.
HDC WINAPI GetDC(HWND window);
int WINAPI ReleaseDC(HWND window, HDC dc);

HWND WINAPI SetCapture(HWND window);
BOOL WINAPI ReleaseCapture();
HWND WINAPI GetCapture();

HCURSOR WINAPI SetCursor(HCURSOR cursor);
HCURSOR WINAPI LoadCursorW(HINSTANCE instance, LPCWSTR name);
HICON WINAPI LoadIconW(HINSTANCE instance, LPCWSTR name);
HANDLE WINAPI LoadImageW(HINSTANCE instance, LPCWSTR name, UINT type, int cx, int cy, UINT load);
BOOL WINAPI GetCursorPos(LPPOINT point);
UINT WINAPI GetDoubleClickTime();

short WINAPI GetKeyState(int virtual_key);
HWND WINAPI SetFocus(HWND window);
HWND WINAPI GetFocus();

int WINAPI MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);

HIMC WINAPI ImmGetContext(HWND window);
BOOL WINAPI ImmReleaseContext(HWND window, HIMC context);
BOOL WINAPI ImmSetCompositionWindow(HIMC context, LPCOMPOSITIONFORM form);

// The window procedure of the "Tarvex" class: the graph window and control windows.
#pragma once

#include <cstdint>

#include "host/win32.h"

LRESULT CALLBACK graphwindowproc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
// The runtime's own close handler: the close box only records the request.
void markcloserequest();

// Requests a program may post to the graph window.
constexpr UINT kRequestWindow = WM_USER + 1;  // create (wparam != 0) or destroy a child window
constexpr UINT kRequestFocus = WM_USER + 2;   // lparam: the window to receive the focus

// The record of a window request, owned by the requester until its event is signalled.
struct WindowRequest {
    HANDLE event;
    HWND window;
    const wchar_t* class_name;
    uint32_t style;
    uint32_t ex_style;
    HMENU identifier;
};

// The composition point of WM_IME_CONTROL, in client coordinates.
struct CompositionPoint {
    int32_t x;
    int32_t y;
};

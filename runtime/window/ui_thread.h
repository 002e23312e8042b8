// The UI thread: window class, graph window and the message loop that owns it.
#pragma once

#include "host/win32.h"

// What the UI thread is handed when it starts: the set-up it runs once the graph window exists,
// before it reports the window ready. It comes from initgraph, which sits above this folder.
struct UiThreadStart {
    void (*setupresources)();
};

// The UI thread's body; start points to a UiThreadStart that lives as long as the thread.
DWORD WINAPI uithreadmain(LPVOID start);
void registergraphclass(HINSTANCE instance);
int creategraphwindow(HINSTANCE instance, int show);
// The UI thread ended without creating the graph window.
bool uithreadfailed();

// The refresh timer of the graph window and its first period.
constexpr UINT_PTR kRefreshTimerId = 916;
constexpr UINT kRefreshTimerPeriod = 50;

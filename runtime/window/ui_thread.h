// The UI thread: window class, graph window and the message loop that owns it.
#pragma once

#include "host/win32.h"

DWORD WINAPI uithreadmain(LPVOID context);
void registergraphclass(HINSTANCE instance);
int creategraphwindow(HINSTANCE instance, int show);
// The UI thread ended without creating the graph window.
bool uithreadfailed();

// The refresh timer of the graph window and its first period.
constexpr UINT_PTR kRefreshTimerId = 916;
constexpr UINT kRefreshTimerPeriod = 50;

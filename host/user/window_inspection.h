// What the headless test API reads from the window manager's records.
#pragma once

#include <string>
#include <vector>

#include "host/win32_types.h"

namespace host {

struct WindowFacts {
    std::wstring title;
    std::wstring class_name;
    DWORD style = 0;
    DWORD ex_style = 0;
    bool shown = false;  // visible with all its ancestors
    RECT client = {};    // screen coordinates
    RECT outer = {};     // screen coordinates
    HWND top_level = nullptr;
    bool has_capture = false;
};

bool inspect_window(HWND window, WindowFacts& out);
// Every top-level window, front to back.
std::vector<HWND> top_level_windows();
// Waits until every thread that owns a window is blocked in GetMessageW with nothing left to
// hand out or show; false after timeout_ms.
bool wait_owner_threads_idle(int timeout_ms);

}  // namespace host

// The one runtime record shared by the user thread and the UI thread, and the window-opening
// settings beside it.
#pragma once

#include <atomic>
#include <cstdint>

#include "host/win32.h"

struct EventQueue;
struct IMAGE;
namespace zor {
class zorControlBase;
}

struct GraphContext {
    HDC active_dc;
    HDC window_dc;
    int32_t width;
    int32_t height;
    IMAGE* pages[4];
    int32_t view_x;
    int32_t view_y;
    int32_t view_width;
    int32_t view_height;
    int32_t visual_page;
    int32_t active_page;
    IMAGE* current_target;
    IMAGE* explicit_target;
    IMAGE* paint_buffer;
    HINSTANCE instance;
    HWND hwnd;
    wchar_t class_name[32];
    wchar_t window_title[128];
    std::atomic<int32_t> close_requested;
    std::atomic<int32_t> window_closed;
    std::atomic<int32_t> update_mark;
    uint8_t ui_thread_running;
    uint8_t exit_on_close;
    std::atomic<uint8_t> manual_refresh;
    std::atomic<uint8_t> window_ready;
    // The timer step sets in_delay before it releases timer_sync, so a user thread that sees
    // timer_sync cleared (acquire) also sees in_delay set.
    std::atomic<uint8_t> timer_sync;
    std::atomic<uint8_t> in_delay;
    EventQueue* key_queue;
    EventQueue* mouse_queue;
    std::atomic<int32_t> left_down;
    std::atomic<int32_t> middle_down;
    std::atomic<int32_t> right_down;
    std::atomic<int32_t> release_x;
    std::atomic<int32_t> release_y;
    std::atomic<int32_t> init_complete;
    std::atomic<void (*)()> close_handler;
    std::atomic<int32_t> key_state[256];
    zor::zorControlBase* root_control;
    zor::zorControlBase* focused_control;
    uintptr_t gdiplus_token;
    int64_t clock_base;
    double waitms_base;
    double waitfps_base;
    // The pointer's last client position on the graph window (x in the low half, y in the
    // high half, stored whole so a reader never mixes two positions), and the keys held as
    // the window saw them (cleared when it loses the keyboard), both kept by the UI thread.
    std::atomic<uint64_t> pointer;
    std::atomic<uint8_t> held_keys[256];
};

// The runtime record, allocated by a static initialiser before main runs.
extern GraphContext* const zorcontext;

// Window-opening settings: they outlive the zero-fill of the first initgraph.
struct OpenSettings {
    int32_t mode_flags = 0x100;
    uint32_t window_style = 0x12ca0000;
    uint32_t window_exstyle = 0;
    int32_t window_x = CW_USEDEFAULT;
    int32_t window_y = CW_USEDEFAULT;
    int32_t openmode_set = 0;
    uint8_t graph_initialised = 0;
};
extern OpenSettings opensettings;

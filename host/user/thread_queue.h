// A thread's message queue: posted, sent and input messages, the quit flag and its timers.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <deque>
#include <string>
#include <thread>
#include <vector>

#include "host/win32_types.h"

namespace host {

struct Timer {
    HWND window;
    UINT_PTR id;
    DWORD period;
    int64_t due_ms;
    TIMERPROC proc;
};

// A message from another thread's SendMessageW, answered by the owner thread.
struct SentMessage {
    MSG msg;
    LRESULT result = 0;
    bool done = false;
};

struct InputMessage {
    explicit InputMessage(const MSG& msg, int hit_test = 0) : msg(msg), hit_test(hit_test) {}

    MSG msg;
    uint64_t key_serial = 0;    // key-downs: names the keystroke that typed text joins
    int hit_test = 0;           // mouse: nonzero means WM_SETCURSOR is sent first
    std::u16string text;        // key-downs: the text the keystroke typed
    bool control_held = false;  // key-downs: Ctrl without Alt, so letters type control codes
    // Keys and mouse input: the key table as it stood when the input arrived, which becomes
    // the retrieving thread's own key state (GetKeyState).
    std::optional<std::array<uint8_t, 256>> keys;
};

// A key-down that GetMessageW handed out and TranslateMessage may still turn into characters.
// It stays open until translated or until the thread asks for its next message.
struct ReturnedKey {
    bool open = false;
    uint64_t serial = 0;
    MSG msg = {};
    std::u16string text;
    bool control_held = false;
};

struct ThreadQueue {
    std::thread::id thread;
    std::deque<MSG> posted;
    std::deque<InputMessage> input;
    std::deque<SentMessage*> sent;
    bool quit = false;
    int quit_code = 0;
    std::vector<Timer> timers;
    UINT_PTR next_thread_timer_id = 1;
    int window_count = 0;
    bool waiting = false;        // blocked in GetMessageW with nothing to return
    uint64_t typing_serial = 0;  // the key-down that typed text joins, until a key goes up
    ReturnedKey returned_key;
    // The thread's key state: that of the last input message it retrieved, as on Win32.
    std::array<uint8_t, 256> keys = {};
};

}  // namespace host

// The input signal: one auto-reset event shared by the UI thread and the user thread.
#include "runtime/input/input_signal.h"

#include "host/win32.h"

namespace {

HANDLE inputevent() {
    static HANDLE event = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    return event;
}

}  // namespace

void signalinput() { SetEvent(inputevent()); }

void waitforinput(int timeout_ms) {
    if (timeout_ms <= 0) return;
    HANDLE event = inputevent();
    if (event == nullptr) {
        Sleep(static_cast<DWORD>(timeout_ms));
        return;
    }
    WaitForSingleObject(event, static_cast<DWORD>(timeout_ms));
}

// Keyboard capture on the UI thread: key state and the key queue.
#pragma once

#include "host/win32.h"

// Records a WM_KEYDOWN, WM_KEYUP or WM_CHAR in key_state and pushes it onto key_queue.
void capturekey(UINT message, WPARAM wparam, LPARAM lparam);

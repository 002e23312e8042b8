// Mouse capture on the UI thread: button state, the platform's mouse capture and the mouse
// queue.
#pragma once

#include <cstdint>

#include "host/win32.h"

bool ismousemessage(UINT message);
// Brings the button state up to date for one mouse message of a runtime window and queues it
// when the window is the graph window. Returns the message's lparam as the controls see it
// (for the wheel: the client position, repacked).
LPARAM mousestep(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
// Builds the queued entry with the button word and pushes it onto mouse_queue.
void capturemouse(UINT message, WPARAM wparam, LPARAM lparam);
// The buttons held, as the UI thread last saw them: bit 0 left, 1 right, 2 middle.
uint32_t buttonword();

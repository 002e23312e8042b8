// The keys held down as the graph window saw them, kept by the UI thread for keyisdown; unlike
// key_state, it forgets every key when the window loses the keyboard, since the key-ups that
// follow go to another window.
#pragma once

#include "host/win32.h"

// Window procedure, before its own routing: key messages (system keys too) update the table,
// and a loss of the keyboard to a window outside the graph window clears it.
void trackheldkeys(UINT message, WPARAM wparam, LPARAM lparam);

// Presentation of the visual page in the graph window: directly from the user thread, and
// through the paint buffer on the UI thread's timer and paint steps.
#pragma once

#include "host/win32.h"

// Presents the visual page now (user thread): -1 if the window was destroyed, 20 if it is
// visible without a device context, otherwise 0.
int presentframe();
int blitvisualpage(HDC dc);
// UI thread: copies the visual page into the paint buffer and blits the copy; dc may be null.
void paintfrombuffer(HDC dc);
void refreshontimer(UINT_PTR id);
void paintwindow();

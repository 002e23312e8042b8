// The display scale: how many native pixels, each way, show one pixel of the program, chosen
// from ZOR_SCALE or the screen's dots per inch.
#pragma once

#include "host/display/display.h"

namespace host {

// The graph size that must still fit on the screen once scaled.
constexpr ScreenSize kSmallestScaledScreen{640, 480};
// The most a scaled picture may take, a side and in all: what a window surface or texture can
// hold, and memory the UI thread may take without the system paging.
constexpr int kLargestScaledSide = 16384;
constexpr long long kLargestScaledBytes = 128LL << 20;

// The largest scale, at least 1, at which a `width` x `height` picture stays within the bounds.
int largest_bounded_scale(int width, int height);

// The scale for a screen of `native` pixels that reports `dpi` dots per inch (0: unknown).
// `requested` is ZOR_SCALE (null or empty: unset, then from 1.5 x 96 dpi on the scale is
// dpi / 96 rounded down, and at least 2). A value that is not a whole number from 1 up is ignored,
// and one that would not fit a 640 x 480 graph on the screen, or past the bounds above, is
// lowered, each with one warning line on stderr.
int choose_display_scale(const char* requested, float dpi, ScreenSize native);

}  // namespace host

// Freed image records are held back for a while before their memory goes back to the heap, so
// that a stale PIMAGE still finds a record without its tag (and meets the fatal check) instead of
// a newer image that took over its address.
#pragma once

#include <cstddef>

#include "runtime/graphics.h"

// How many freed records are held back; the oldest is released when one more arrives.
constexpr size_t kFreedImagesHeld = 1024;

// Takes over a record allocated by new whose tag has been cleared and whose resources are gone.
void quarantineimage(IMAGE* image);

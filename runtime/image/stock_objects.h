// The objects a fresh memory device context comes with (its 1 x 1 bitmap, brush, pen and
// font), saved from the first image of the process so freeimage can deselect an image's own.
#pragma once

#include "host/win32.h"

struct StockObjects {
    HGDIOBJ bitmap;
    HGDIOBJ brush;
    HGDIOBJ pen;
    HGDIOBJ font;
};

// Null members until the first image is built; never reset afterwards.
extern StockObjects stockobjects;

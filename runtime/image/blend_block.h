// The block of an alpha blend fitted to its images, so that every pixel it reads or writes lies
// inside them.
#pragma once

#include "runtime/graphics.h"

struct BlendBlock {
    int dx, dy;  // destination origin
    int sx, sy;  // source origin, the same position in the opacity image
    int w, h;
};

// Applies the block clipping of the blends (w = 0: the whole source; cut at the left and top of
// source and destination, at the right and bottom of the destination), then also cuts the block
// at the right and bottom of the source and of the opacity image, so nothing outside them is
// read. False when nothing is left to draw.
bool clipblendblock(BlendBlock& block, const IMAGE& dst, const IMAGE& src, const IMAGE* opacity);

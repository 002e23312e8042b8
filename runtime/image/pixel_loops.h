// Loops over 32-bit pixel words: fill, replacement of one colour, and the two alpha blends. Each
// has a plain reference loop and fast variants picked for the processor at run time.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/pixels/variants.h"

struct PixelLoops {
    void (*fill)(uint32_t* words, size_t count, uint32_t value);
    // Every word equal to `from` (all 32 bits) becomes `to`.
    void (*replace)(uint32_t* words, size_t count, uint32_t from, uint32_t to);
    // Each colour byte of dst becomes floor(d * (255 - alpha) / 256) + floor(s * (alpha + 1) / 256)
    // from the bytes d of dst and s of src; the alpha byte becomes 0.
    void (*blendconstant)(uint32_t* dst, const uint32_t* src, size_t count, uint8_t alpha);
    // As blendconstant with the low byte of each opacity word; a zero word keeps dst.
    void (*blendperpixel)(uint32_t* dst, const uint32_t* src, const uint32_t* opacity,
                          size_t count);
};

// The plain loops, written to be obviously right.
const PixelLoops& referencepixelloops();
// Every variant this processor runs, the reference first and the widest last.
const host::pixels::Variants<PixelLoops>& pixelloopvariants();
// What the runtime uses now: the widest variant, or the reference when fast paths are off.
const PixelLoops& pixelloops();

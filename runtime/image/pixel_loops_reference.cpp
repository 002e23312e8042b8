// The reference pixel loops: one word at a time, the behaviour every fast variant must match.
#include "runtime/image/pixel_loops.h"

namespace {

// The blend of one word, two channels at a time: red and blue together, green alone, each
// product's high byte kept; the sums of the two terms never reach into the next byte.
uint32_t blendword(uint32_t d, uint32_t s, uint32_t alpha) {
    const uint32_t keep = 255 - alpha;
    const uint32_t take = alpha + 1;
    const uint32_t sum =
        (((d & 0x00FF00FFu) * keep) & 0xFF00FF00u) + (((d & 0x0000FF00u) * keep) & 0xFFFF0000u) +
        (((s & 0x00FF00FFu) * take) & 0xFF00FF00u) + (((s & 0x0000FF00u) * take) & 0xFFFF0000u);
    return sum >> 8;
}

void fillreference(uint32_t* words, size_t count, uint32_t value) {
    for (size_t i = 0; i < count; ++i) words[i] = value;
}

void replacereference(uint32_t* words, size_t count, uint32_t from, uint32_t to) {
    for (size_t i = 0; i < count; ++i) {
        if (words[i] == from) words[i] = to;
    }
}

void blendconstantreference(uint32_t* dst, const uint32_t* src, size_t count, uint8_t alpha) {
    for (size_t i = 0; i < count; ++i) dst[i] = blendword(dst[i], src[i], alpha);
}

void blendperpixelreference(uint32_t* dst, const uint32_t* src, const uint32_t* opacity,
                            size_t count) {
    for (size_t i = 0; i < count; ++i) {
        if (opacity[i] != 0) dst[i] = blendword(dst[i], src[i], opacity[i] & 0xFF);
    }
}

const PixelLoops kReference = {fillreference, replacereference, blendconstantreference,
                               blendperpixelreference};

}  // namespace

const PixelLoops& referencepixelloops() {
    return kReference;
}

// A decoder's surface held in a vector, counting how often it was asked for.
#pragma once

#include <cstdint>
#include <vector>

#include "host/ole/picture_decoders.h"

namespace testsupport {

// What a surface that may hold anything holds here: no decoder leaves this word behind.
constexpr uint32_t kLeftOver = 0xA5A5A5A5;

class VectorSink : public host::PixelSink {
  public:
    uint32_t* surface(int w, int h, Start start) override {
        ++requests;
        width = w;
        height = h;
        words.assign(static_cast<size_t>(w) * h, start == Start::zeros ? 0 : kLeftOver);
        return words.data();
    }
    uint32_t at(int x, int y) const { return words[static_cast<size_t>(y) * width + x]; }

    int requests = 0;
    int width = 0;
    int height = 0;
    std::vector<uint32_t> words;
};

}  // namespace testsupport

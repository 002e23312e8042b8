// A picture as tests keep and compare it: 0xAARRGGBB words, top-down, width words a row.
#pragma once

#include <cstdint>
#include <vector>

namespace testsupport {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

}  // namespace testsupport

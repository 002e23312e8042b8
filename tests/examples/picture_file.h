// Pictures as PNG files (8-bit RGB, the alpha byte of a pixel word is not kept).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace examples {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // 0x00RRGGBB words, top-down
};

// Empty message on success, else what went wrong.
std::string writepicture(const std::string& path, const Picture& picture);
std::string readpicture(const std::string& path, Picture* picture);

}  // namespace examples

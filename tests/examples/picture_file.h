// Pictures as PNG files (8-bit RGB, the alpha byte of a pixel word is not kept), and how two
// pictures are compared.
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

// How far a picture may differ from the expected one: per colour channel, and the share of
// pixels allowed past that. The default is an exact match.
struct Tolerance {
    int channel = 0;
    double pixels = 0.0;
};

// Empty when seen matches expected within the tolerance, else how they differ.
std::string comparepictures(const Picture& seen, const Picture& expected,
                            const Tolerance& tolerance);

// Empty message on success, else what went wrong.
std::string writepicture(const std::string& path, const Picture& picture);
std::string readpicture(const std::string& path, Picture* picture);

}  // namespace examples

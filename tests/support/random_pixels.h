// Random pixel words for comparing pixel operations, biased to the bytes where their arithmetic
// has its edges: 0 and 255 come up far more often than by chance, and so do whole words of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

namespace testsupport {

inline uint8_t random_byte(std::mt19937& random) {
    switch (random() % 4) {
        case 0:
            return 0;
        case 1:
            return 255;
        default:
            return static_cast<uint8_t>(random());
    }
}

inline uint32_t random_pixel(std::mt19937& random) {
    switch (random() % 8) {
        case 0:
            return 0;
        case 1:
            return 0xFFFFFFFFu;
        default: {
            uint32_t word = 0;
            for (int shift = 0; shift < 32; shift += 8)
                word |= static_cast<uint32_t>(random_byte(random)) << shift;
            return word;
        }
    }
}

inline std::vector<uint32_t> random_pixels(std::mt19937& random, size_t count) {
    std::vector<uint32_t> words(count);
    for (uint32_t& w : words) w = random_pixel(random);
    return words;
}

inline std::vector<uint8_t> random_bytes(std::mt19937& random, size_t count) {
    std::vector<uint8_t> bytes(count);
    for (uint8_t& b : bytes) b = random_byte(random);
    return bytes;
}

}  // namespace testsupport

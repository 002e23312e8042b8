#include "tests/support/random_image.h"

namespace testsupport {
namespace {

uint32_t random_byte(std::mt19937& random) {
    switch (std::uniform_int_distribution<int>(0, 3)(random)) {
        case 0:
            return 0;
        case 1:
            return 255;
        default:
            return std::uniform_int_distribution<uint32_t>(0, 255)(random);
    }
}

}  // namespace

uint32_t random_pixel(std::mt19937& random) {
    uint32_t word = 0;
    for (int shift = 0; shift < 32; shift += 8) word |= random_byte(random) << shift;
    return word;
}

std::vector<uint32_t> random_pixels(std::mt19937& random, size_t count) {
    std::vector<uint32_t> words(count);
    for (uint32_t& word : words) word = random_pixel(random);
    return words;
}

}  // namespace testsupport

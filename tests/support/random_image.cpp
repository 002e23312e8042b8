/*
 * Draws random bytes, pixel words and byte buffers from a caller-seeded mt19937, so the same seed
 * gives the same values.
 */
#include "tests/support/random_image.h"

namespace testsupport {

uint8_t random_byte(std::mt19937& random) {
    // Four equally likely cases: 0 and 255 each come up a quarter of the time plus their share of
    // the uniform half.
    switch (std::uniform_int_distribution<int>(0, 3)(random)) {
        case 0:
            return 0;
        case 1:
            return 255;
        default:
            return static_cast<uint8_t>(std::uniform_int_distribution<uint32_t>(0, 255)(random));
    }
}

uint32_t random_pixel(std::mt19937& random) {
    uint32_t word = 0;
    // Four bytes are drawn one at a time, lowest byte first.
    for (int shift = 0; shift < 32; shift += 8)
        word |= static_cast<uint32_t>(random_byte(random)) << shift;
    return word;
}

std::vector<uint32_t> random_pixels(std::mt19937& random, size_t count) {
    std::vector<uint32_t> words(count);
    for (uint32_t& word : words) word = random_pixel(random);
    return words;
}

std::vector<uint8_t> random_bytes(std::mt19937& random, size_t count) {
    std::vector<uint8_t> bytes(count);
    for (uint8_t& byte : bytes) byte = random_byte(random);
    return bytes;
}

}  // namespace testsupport

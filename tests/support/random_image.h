// Random pixels for tests. Half of the bytes of a word are 0 or 255, where the rounding,
// saturation and alpha shortcuts of pixel code are; the other half take any value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

namespace testsupport {

uint8_t random_byte(std::mt19937& random);
uint32_t random_pixel(std::mt19937& random);
std::vector<uint32_t> random_pixels(std::mt19937& random, size_t count);
// Coverage, opacity and other byte inputs, with the same bias.
std::vector<uint8_t> random_bytes(std::mt19937& random, size_t count);

}  // namespace testsupport

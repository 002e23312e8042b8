// Checks that a picture holds exactly one thin light-grey ring, as drawcircle draws it on
// black, and says what is wrong otherwise.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

constexpr uint32_t kRingColour = 0x00A8A8A8;

// "ok", or the first problem found: pixels other than ring and black, a ring pixel without
// exactly two ring neighbours among its eight, a ring that is not one connected piece, not
// symmetric about the centre of its box (cx - r, cy - r, cx + r, cy + r), or not touching the
// box's sides (the right and bottom sides are exclusive).
std::string circle_problem(const std::vector<uint32_t>& pixels, int width, int height, int cx,
                           int cy, int r);

}  // namespace testsupport

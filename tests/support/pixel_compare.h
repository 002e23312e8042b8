// Pixel comparisons that show what went wrong: on a difference they report the first differing
// pixel and how many differ, and write the expected, actual and difference pictures as PNG files.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/support/picture.h"

namespace testsupport {

// How far a picture may differ from the expected one: per byte of a pixel word, and the share
// of pixels allowed past that. The default is an exact match.
struct Tolerance {
    int channel = 0;
    double pixels = 0.0;
};

// Empty when actual matches expected within the tolerance, else how they differ.
std::string picture_difference(const Picture& expected, const Picture& actual,
                               const Tolerance& tolerance = {});

// Where failing comparisons leave their pictures: $ZOR_TEST_OUTPUT, else the working folder.
std::string test_output_folder();

// Passes when actual matches expected within the tolerance. Otherwise fails with the difference
// and writes <name>.expected.png, <name>.actual.png and <name>.difference.png (differing pixels
// red over a dimmed copy of the expected picture) to test_output_folder().
::testing::AssertionResult same_pixels(const Picture& expected, const Picture& actual,
                                       const std::string& name, const Tolerance& tolerance = {});
// The same for two top-down pictures of `width` words a row.
::testing::AssertionResult same_pixels(const std::vector<uint32_t>& expected,
                                       const std::vector<uint32_t>& actual, int width,
                                       const std::string& name, const Tolerance& tolerance = {});

}  // namespace testsupport

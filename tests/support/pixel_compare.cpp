/*
 * Compares two pictures byte by byte within a tolerance and describes the first difference.
 * same_pixels first calls picture_difference, and only on a non-empty answer calls keep_pictures.
 * keep_pictures writes the expected, actual and marked pictures as PNG files under
 * test_output_folder(), named from the comparison's name. The difference picture is made only when
 * the sizes match, because it reads both pictures at the same index.
 */
#include "tests/support/pixel_compare.h"

#include <cstdlib>
#include <sstream>

#include "tests/support/png_file.h"

namespace testsupport {
namespace {

constexpr uint32_t kDifferenceMark = 0x00FF0000;

// The largest absolute difference over the four bytes, alpha included: 0x00102030 against
// 0x00122010 gives 0x20 from the low byte, 0 and 2 from the next two, so 32.
int byte_distance(uint32_t a, uint32_t b) {
    int most = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const int d =
            std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
        if (d > most) most = d;
    }
    return most;
}

bool same_size(const Picture& a, const Picture& b) {
    return a.width == b.width && a.height == b.height;
}

Picture difference_picture(const Picture& expected, const Picture& actual,
                           const Tolerance& tolerance) {
    // The copy of expected gives the size. Every pixel is then replaced: differing ones turn red,
    // and the others become expected with each colour byte divided by 4. The mask keeps six bits a
    // channel so that no bits spill over from the next byte, and it clears alpha: 0xFFFFFFFF
    // becomes 0x003F3F3F.
    Picture marked = expected;
    for (size_t i = 0; i < marked.pixels.size(); ++i) {
        const bool differs =
            byte_distance(actual.pixels[i], expected.pixels[i]) > tolerance.channel;
        marked.pixels[i] = differs ? kDifferenceMark : (expected.pixels[i] >> 2) & 0x003F3F3F;
    }
    return marked;
}

// A file name made of the comparison's name: letters, digits, '-', '_' and '.' kept.
std::string file_stem(const std::string& name) {
    // Every other character becomes '_', so "fill/rect 1" gives "fill_rect_1" and a '/' cannot
    // lead into another folder.
    std::string stem = name;
    for (char& c : stem) {
        const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                          (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
        if (!kept) c = '_';
    }
    return stem;
}

// Writes the pictures of a failed comparison; says where they are, or why they are not.
std::string keep_pictures(const Picture& expected, const Picture& actual, const std::string& name,
                          const Tolerance& tolerance) {
    const std::string base = test_output_folder() + "/" + file_stem(name);
    // Stops at the first write that fails; the difference picture is written only for equal sizes,
    // matching the list of files in the message.
    std::string failure = write_png(base + ".expected.png", expected);
    if (failure.empty()) failure = write_png(base + ".actual.png", actual);
    if (failure.empty() && same_size(expected, actual))
        failure =
            write_png(base + ".difference.png", difference_picture(expected, actual, tolerance));
    // Both answers begin with "; " because they follow the difference text in the failure message.
    if (!failure.empty()) return "; " + failure;
    return "; pictures in " + base + ".{expected,actual" +
           (same_size(expected, actual) ? ",difference" : "") + "}.png";
}

}  // namespace

std::string picture_difference(const Picture& expected, const Picture& actual,
                               const Tolerance& tolerance) {
    std::ostringstream out;
    // Pictures of different sizes are not compared pixel by pixel.
    if (!same_size(expected, actual)) {
        out << "the size is " << actual.width << " x " << actual.height << ", expected "
            << expected.width << " x " << expected.height;
        return out.str();
    }
    size_t differing = 0;
    size_t first = 0;
    for (size_t i = 0; i < actual.pixels.size(); ++i) {
        if (byte_distance(actual.pixels[i], expected.pixels[i]) > tolerance.channel) {
            if (differing++ == 0) first = i;
        }
    }
    // The allowed count is truncated: 0.01 of 1000 pixels allows 10, 0.015 of 100 allows 1, and
    // the default 0.0 allows none.
    const size_t allowed =
        static_cast<size_t>(tolerance.pixels * static_cast<double>(actual.pixels.size()));
    if (differing <= allowed) return {};
    // The first index is split into column and row by the width; the two words are printed in hex.
    out << differing << " pixels differ, the first at (" << first % actual.width << ", "
        << first / actual.width << "): 0x" << std::hex << actual.pixels[first] << ", expected 0x"
        << expected.pixels[first];
    return out.str();
}

std::string test_output_folder() {
    const char* folder = std::getenv("ZOR_TEST_OUTPUT");
    // An unset or empty variable falls back to the working folder.
    return folder != nullptr && *folder != '\0' ? folder : ".";
}

::testing::AssertionResult same_pixels(const Picture& expected, const Picture& actual,
                                       const std::string& name, const Tolerance& tolerance) {
    const std::string difference = picture_difference(expected, actual, tolerance);
    if (difference.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << name << ": " << difference << keep_pictures(expected, actual, name, tolerance);
}

::testing::AssertionResult same_pixels(const std::vector<uint32_t>& expected,
                                       const std::vector<uint32_t>& actual, int width,
                                       const std::string& name, const Tolerance& tolerance) {
    // Works out the height from whole rows of width words, as ink_box does, and wraps each vector
    // as a Picture.
    const auto picture = [width](const std::vector<uint32_t>& pixels) {
        const int height = width > 0 ? static_cast<int>(pixels.size() / width) : 0;
        return Picture{width, height, pixels};
    };
    return same_pixels(picture(expected), picture(actual), name, tolerance);
}

}  // namespace testsupport

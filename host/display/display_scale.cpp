// Choosing the display scale.
#include "host/display/display_scale.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace host {
namespace {

// Pictures are scaled up only from 1.5 times the base density, that is from 144 dpi.
constexpr float kBaseDpi = 96.0f;
constexpr float kLeastScaledDpi = 1.5f * kBaseDpi;

// Each presented pixel is one 32-bit 0xAARRGGBB word.
constexpr long long kBytesPerPixel = 4;

// How many whole copies of the 640 x 480 graph fit each way on the native screen, taking the
// smaller count; a 3840 x 2160 screen gives min(6, 4) = 4. A screen under 640 x 480 gives 0,
// raised to 1.
int largest_fitting_scale(ScreenSize native) {
    int across = native.width / kSmallestScaledScreen.width;
    int down = native.height / kSmallestScaledScreen.height;
    return std::max(1, std::min(across, down));
}

// From 1.5 x 96 dpi on, two pixels each way at least, else the ratio rounded down.
int scale_from_dpi(float dpi) {
    // NaN fails the comparison and infinity fails isfinite, so both give 1. For 144 dpi the ratio
    // is 1.5, cut to 1, then raised to 2; 288 dpi gives 3. The cap of 1000 keeps the cast within
    // int.
    if (!(dpi >= kLeastScaledDpi) || !std::isfinite(dpi)) return 1;
    return std::max(2, static_cast<int>(std::min(dpi / kBaseDpi, 1000.0f)));
}

// The whole-number value of `text`, or 0 when it is not a whole number from 1 up; values too
// large for a long long come back as its largest.
long long parse_scale(const char* text) {
    char* end = nullptr;
    // strtoll skips leading white space and, on overflow, returns LLONG_MAX, which is kept.
    // Trailing text such as "2x" is rejected by the end check, and "0" and negative numbers by the
    // range check.
    long long value = std::strtoll(text, &end, 10);
    if (end == text || *end != '\0' || value < 1) return 0;
    return value;
}

bool within_bounds(long long width, long long height, long long scale) {
    const long long scaled_width = width * scale;
    const long long scaled_height = height * scale;
    return scaled_width <= kLargestScaledSide && scaled_height <= kLargestScaledSide &&
           scaled_width * scaled_height * kBytesPerPixel <= kLargestScaledBytes;
}

}  // namespace

// Sizes of zero or below count as 1. For 640 x 480: by side 16384 / 640 = 25, by bytes
// floor(sqrt(134217728 / 1228800)) = 10, so 10. A picture already wider than 16384 gives 0 here
// and comes back as 1, even though scale 1 passes the bounds.
int largest_bounded_scale(int width, int height) {
    const long long w = std::max(width, 1);
    const long long h = std::max(height, 1);
    const long long by_side = kLargestScaledSide / std::max(w, h);
    const auto by_bytes = static_cast<long long>(std::sqrt(
        static_cast<double>(kLargestScaledBytes) / static_cast<double>(w * h * kBytesPerPixel)));
    long long scale = std::min(by_side, by_bytes);
    while (scale > 1 && !within_bounds(w, h, scale)) --scale;  // the square root may round up
    return static_cast<int>(std::max(scale, 1LL));
}

// On a 1920 x 1080 screen at 96 dpi: fitting = min(3, 2) = 2, bounded = 10, and the dpi scale of 1
// is used. ZOR_SCALE=3 there exceeds fitting, prints the warning and gives 2.
int choose_display_scale(const char* requested, float dpi, ScreenSize native) {
    const int fitting = largest_fitting_scale(native);
    const int bounded =
        largest_bounded_scale(kSmallestScaledScreen.width, kSmallestScaledScreen.height);
    const int largest = std::min(fitting, bounded);
    // An empty ZOR_SCALE is treated as unset, with no warning.
    if (requested == nullptr || *requested == '\0') return std::min(scale_from_dpi(dpi), largest);
    long long wanted = parse_scale(requested);
    if (wanted == 0) {
        std::fprintf(stderr,
                     "ZOR: ZOR_SCALE=%s is ignored: give a whole number from 1 up, or 1 for no "
                     "scaling.\n",
                     requested);
        return std::min(scale_from_dpi(dpi), largest);
    }
    // Checked first, so the warning names the screen; the value used is `largest`, which may also
    // be lowered by the bounds.
    if (wanted > fitting) {
        std::fprintf(stderr,
                     "ZOR: ZOR_SCALE=%s would make a %d x %d graph larger than the %d x %d "
                     "screen; using %d.\n",
                     requested, kSmallestScaledScreen.width, kSmallestScaledScreen.height,
                     native.width, native.height, largest);
        return largest;
    }
    // Only reached when wanted <= fitting, so this fires only on screens that hold more than 10
    // graphs each way.
    if (wanted > bounded) {
        std::fprintf(stderr,
                     "ZOR: ZOR_SCALE=%s would make a %d x %d graph larger than %d pixels a side "
                     "or %lld MiB; using %d.\n",
                     requested, kSmallestScaledScreen.width, kSmallestScaledScreen.height,
                     kLargestScaledSide, kLargestScaledBytes >> 20, bounded);
        return bounded;
    }
    // wanted is at most fitting, an int, so the cast keeps its value.
    return static_cast<int>(wanted);
}

}  // namespace host

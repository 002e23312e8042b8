// Choosing the display scale and dividing native points back.
#include "host/display/display_scale.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace host {
namespace {

constexpr float kBaseDpi = 96.0f;
constexpr float kLeastScaledDpi = 1.5f * kBaseDpi;

int largest_fitting_scale(ScreenSize native) {
    int across = native.width / kSmallestScaledScreen.width;
    int down = native.height / kSmallestScaledScreen.height;
    return std::max(1, std::min(across, down));
}

// From 1.5 x 96 dpi on, two pixels each way at least, else the ratio rounded down.
int scale_from_dpi(float dpi) {
    if (!(dpi >= kLeastScaledDpi) || !std::isfinite(dpi)) return 1;
    return std::max(2, static_cast<int>(std::min(dpi / kBaseDpi, 1000.0f)));
}

// The whole-number value of `text`, or 0 when it is not a whole number from 1 up; values too
// large for a long long come back as its largest.
long long parse_scale(const char* text) {
    char* end = nullptr;
    long long value = std::strtoll(text, &end, 10);
    if (end == text || *end != '\0' || value < 1) return 0;
    return value;
}

int floor_div(LONG value, int divisor) {
    LONG quotient = value / divisor;
    return static_cast<int>(quotient * divisor > value ? quotient - 1 : quotient);
}

}  // namespace

int choose_display_scale(const char* requested, float dpi, ScreenSize native) {
    int largest = largest_fitting_scale(native);
    if (requested == nullptr || *requested == '\0') return std::min(scale_from_dpi(dpi), largest);
    long long wanted = parse_scale(requested);
    if (wanted == 0) {
        std::fprintf(stderr,
                     "ZOR: ZOR_SCALE=%s is ignored: give a whole number from 1 up, or 1 for no "
                     "scaling.\n",
                     requested);
        return std::min(scale_from_dpi(dpi), largest);
    }
    if (wanted > largest) {
        std::fprintf(stderr,
                     "ZOR: ZOR_SCALE=%s would make a %d x %d graph larger than the %d x %d "
                     "screen; using %d.\n",
                     requested, kSmallestScaledScreen.width, kSmallestScaledScreen.height,
                     native.width, native.height, largest);
        return largest;
    }
    return static_cast<int>(wanted);
}

POINT logical_point(POINT native) {
    int scale = display_scale();
    return POINT{floor_div(native.x, scale), floor_div(native.y, scale)};
}

}  // namespace host

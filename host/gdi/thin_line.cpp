// One-pixel lines. Step i along the major axis has its minor offset at i * minor / major
// rounded to the nearest pixel, a half-way step going to the smaller coordinate whichever way the
// line runs; the reference plots each step through the clip, the fast path writes a solid pen's
// steps inside the clip straight into the surface.
#include <algorithm>
#include <cstdlib>

#include "host/gdi/line_stroke.h"
#include "host/pixels/fast_paths.h"

namespace host::gdi {
namespace {

int64_t floor_div(int64_t a, int64_t b) {  // b > 0
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

int64_t ceil_div(int64_t a, int64_t b) {  // b > 0
    return -floor_div(-a, b);
}

struct Steps {
    int64_t first;
    int64_t last;  // exclusive
};

// Steps whose coordinate start + sign * offset(i) lies in [low, high), for an offset that grows
// by one every major / minor steps (offset(i) = floor((2 i minor + major - tie) / (2 major))).
Steps steps_within(int64_t start, int sign, int64_t minor, int64_t major, int tie, int64_t low,
                   int64_t high) {
    // The offsets allowed.
    const int64_t k_low = sign > 0 ? low - start : start - high + 1;
    const int64_t k_high = sign > 0 ? high - start - 1 : start - low;
    if (k_low > k_high) return {0, 0};
    if (minor == 0) return k_low <= 0 && 0 <= k_high ? Steps{0, major} : Steps{0, 0};
    const int64_t first = ceil_div((2 * k_low - 1) * major + tie, 2 * minor);
    const int64_t last = ceil_div((2 * k_high + 1) * major + tie, 2 * minor);
    return {std::max<int64_t>(first, 0), std::min(last, major)};
}

struct Line {
    DevicePoint a;
    int sx;
    int sy;
    int64_t major;
    int64_t minor;
    bool x_major;

    // 1 when the minor coordinate grows along the line, so that its halves round back down.
    int tie() const { return (x_major ? sy : sx) > 0 ? 1 : 0; }
    int64_t offset(int64_t i) const { return floor_div(2 * i * minor + major - tie(), 2 * major); }
    int64_t x(int64_t i) const { return a.x + sx * (x_major ? i : offset(i)); }
    int64_t y(int64_t i) const { return a.y + sy * (x_major ? offset(i) : i); }
};

Line line_of(DevicePoint a, DevicePoint b) {
    const int64_t dx = b.x - a.x;
    const int64_t dy = b.y - a.y;
    const bool x_major = std::llabs(dx) >= std::llabs(dy);
    return {a,
            dx < 0 ? -1 : 1,
            dy < 0 ? -1 : 1,
            x_major ? std::llabs(dx) : std::llabs(dy),
            x_major ? std::llabs(dy) : std::llabs(dx),
            x_major};
}

Steps intersect(Steps s, Steps t) {
    return {std::max(s.first, t.first), std::min(s.last, t.last)};
}

// The steps inside the clip along the major axis (every step's major coordinate moves by one).
Steps major_steps(const Line& line, const Box& clip) {
    const int64_t start = line.x_major ? line.a.x : line.a.y;
    const int sign = line.x_major ? line.sx : line.sy;
    const int64_t low = line.x_major ? clip.left : clip.top;
    const int64_t high = line.x_major ? clip.right : clip.bottom;
    return steps_within(start, sign, line.major, line.major, 0, low, high);
}

Steps minor_steps(const Line& line, const Box& clip) {
    const int64_t start = line.x_major ? line.a.y : line.a.x;
    const int sign = line.x_major ? line.sy : line.sx;
    const int64_t low = line.x_major ? clip.top : clip.left;
    const int64_t high = line.x_major ? clip.bottom : clip.right;
    return steps_within(start, sign, line.minor, line.major, line.tie(), low, high);
}

void write_solid(const Line& line, Steps steps, const PenPlotter& plotter) {
    const Surface& surface = plotter.surface;
    const ptrdiff_t major_step = line.x_major ? line.sx : line.sy * surface.stride;
    const ptrdiff_t minor_step = line.x_major ? line.sy * surface.stride : line.sx;
    const int64_t twice_major = 2 * line.major;
    const int64_t twice_minor = 2 * line.minor;
    int64_t rest = (twice_minor * steps.first + line.major - line.tie()) % twice_major;
    uint32_t* p = &surface.at(line.x(steps.first), line.y(steps.first));
    const uint32_t pixel = plotter.pixel;
    for (int64_t i = steps.first; i < steps.last; ++i) {
        *p = pixel;
        p += major_step;
        rest += twice_minor;
        if (rest >= twice_major) {
            rest -= twice_major;
            p += minor_step;
        }
    }
}

}  // namespace

uint64_t draw_thin_segment(DevicePoint a, DevicePoint b, const DashPattern& dashes,
                           uint64_t first_step, const PenPlotter& plotter) {
    const Line line = line_of(a, b);
    if (line.major == 0) return 0;
    const Steps visible = major_steps(line, plotter.clip);
    if (dashes.solid() && pixels::fast_paths_enabled()) {
        const Steps inside = intersect(visible, minor_steps(line, plotter.clip));
        if (inside.first < inside.last) write_solid(line, inside, plotter);
        return static_cast<uint64_t>(line.major);
    }
    for (int64_t i = visible.first; i < visible.last; ++i) {
        if (dashes.on_at(first_step + static_cast<uint64_t>(i))) {
            plotter.plot(line.x(i), line.y(i));
        }
    }
    return static_cast<uint64_t>(line.major);
}

}  // namespace host::gdi

// One-pixel lines against the platform's pixels: every line within 60 pixels of a start, in all
// eight octants, whole, cut by a clip through its middle and dotted, with and without the fast
// paths.
#include <algorithm>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/host/gdi/gdi_test_support.h"
#include "tests/host/gdi/platform_line_ties.h"
#include "tests/support/fast_paths.h"

namespace {

using gditest::Canvas;
using gditest::Selected;

constexpr int kReach = 60;
constexpr int kStart = kReach;
constexpr int kSide = 2 * kReach + 1;
constexpr uint32_t kWhite = 0x00FFFFFF;

struct Pixel {
    int x;
    int y;
};

// The choices at half-way steps, per octant and length, consumed in the order they were drawn.
class HalfWayChoices {
  public:
    HalfWayChoices() {
        std::istringstream lines(linetest::kPlatformHalfWaySteps);
        std::string line;
        while (std::getline(lines, line)) {
            const size_t colon = line.find(':');
            if (colon == std::string::npos) continue;
            choices_[line.substr(0, colon)] = line.substr(colon + 2);
        }
    }

    // '-' or '+' for the next half-way step of that octant and length; '?' when none is left.
    char next(const std::string& group) {
        const std::string& listed = choices_[group];
        size_t& used = used_[group];
        return used < listed.size() ? listed[used++] : '?';
    }

    bool all_used() const {
        for (const auto& [group, listed] : choices_) {
            const auto used = used_.find(group);
            if (used == used_.end() || used->second != listed.size()) return false;
        }
        return true;
    }

  private:
    std::map<std::string, std::string> choices_;
    std::map<std::string, size_t> used_;
};

int floor_div(int a, int b) {  // b > 0
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// The pixels the platform drew from the start to start + (dx, dy): the nearest to the exact line
// at each step, and the listed choice where two are equally near.
std::vector<Pixel> platform_pixels(int dx, int dy, HalfWayChoices& choices) {
    const bool x_major = std::abs(dx) >= std::abs(dy);
    const int major = x_major ? std::abs(dx) : std::abs(dy);
    const int major_sign = (x_major ? dx : dy) < 0 ? -1 : 1;
    const int minor_delta = x_major ? dy : dx;
    const std::string group = std::string(x_major ? "x" : "y") + (dx < 0 ? " -" : " +") +
                              (dy < 0 ? " -" : " +") + " " + std::to_string(major);
    std::vector<Pixel> pixels;
    for (int i = 0; i < major; ++i) {
        // The exact minor offset is i * minor_delta / major; twice it, plus one, over 2 major.
        const int twice = 2 * i * minor_delta + major;
        int minor = floor_div(twice, 2 * major);
        if (twice % (2 * major) == 0 && choices.next(group) != '+') minor -= 1;
        const int along = major_sign * i;
        pixels.push_back(x_major ? Pixel{kStart + along, kStart + minor}
                                 : Pixel{kStart + minor, kStart + along});
    }
    return pixels;
}

class LineTies : public testsupport::FastOrReference {};

INSTANTIATE_TEST_SUITE_P(FastAndReference, LineTies, ::testing::Bool());

struct Drawing {
    HPEN pen;
    RECT clip;
    std::vector<Pixel> expected;
};

bool inside(const RECT& clip, Pixel p) {
    return p.x >= clip.left && p.x < clip.right && p.y >= clip.top && p.y < clip.bottom;
}

std::vector<Pixel> clipped(const std::vector<Pixel>& pixels, const RECT& clip) {
    std::vector<Pixel> kept;
    for (const Pixel& p : pixels) {
        if (inside(clip, p)) kept.push_back(p);
    }
    return kept;
}

// The solid line whole and on both sides of a cut across the shorter axis at its middle step,
// where lines of an odd shorter side pass half-way; and the dotted line (three steps on, three
// off, as the platform's PS_DOT) whole.
std::vector<Drawing> drawings_of(int dx, int dy, const std::vector<Pixel>& pixels, HPEN solid,
                                 HPEN dotted) {
    const RECT whole = {0, 0, kSide, kSide};
    const Pixel middle = pixels[pixels.size() / 2];
    const bool x_major = std::abs(dx) >= std::abs(dy);
    const RECT before = x_major ? RECT{0, 0, kSide, middle.y} : RECT{0, 0, middle.x, kSide};
    const RECT after = x_major ? RECT{0, middle.y, kSide, kSide} : RECT{middle.x, 0, kSide, kSide};
    std::vector<Pixel> dots;
    for (size_t step = 0; step < pixels.size(); ++step) {
        if (step % 6 < 3) dots.push_back(pixels[step]);
    }
    return {{solid, whole, pixels},
            {solid, before, clipped(pixels, before)},
            {solid, after, clipped(pixels, after)},
            {dotted, whole, dots}};
}

// Draws one line and reports where it differs from the expected pixels, looking at its box and a
// pixel around it; leaves the canvas clear.
std::string differences(Canvas& canvas, int dx, int dy, const Drawing& drawing) {
    SelectObject(canvas.dc(), drawing.pen);
    const RECT& clip = drawing.clip;
    HRGN region = CreateRectRgn(clip.left, clip.top, clip.right, clip.bottom);
    SelectClipRgn(canvas.dc(), region);
    DeleteObject(region);
    MoveToEx(canvas.dc(), kStart, kStart, nullptr);
    LineTo(canvas.dc(), kStart + dx, kStart + dy);
    std::ostringstream found;
    for (const Pixel& p : drawing.expected) {
        if (canvas.at(p.x, p.y) != kWhite) found << " missing " << p.x << "," << p.y;
        canvas.at(p.x, p.y) = 0;
    }
    const int left = std::max(0, kStart + std::min(0, dx) - 1);
    const int right = std::min(kSide - 1, kStart + std::max(0, dx) + 1);
    const int top = std::max(0, kStart + std::min(0, dy) - 1);
    const int bottom = std::min(kSide - 1, kStart + std::max(0, dy) + 1);
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            if (canvas.at(x, y) == 0) continue;
            found << " extra " << x << "," << y;
            canvas.at(x, y) = 0;
        }
    }
    return found.str();
}

TEST_P(LineTies, OnePixelLinesDrawThePlatformsPixelsInEveryOctant) {
    HalfWayChoices choices;
    Canvas canvas(kSide, kSide);
    const LOGPEN dot = {PS_DOT, {1, 0}, 0xFFFFFF};
    Selected solid(canvas.dc(), gditest::solid_pen(1, 0xFFFFFF));
    const HPEN solid_pen = static_cast<HPEN>(GetCurrentObject(canvas.dc(), OBJ_PEN));
    Selected dotted(canvas.dc(), CreatePenIndirect(&dot));
    const HPEN dotted_pen = static_cast<HPEN>(GetCurrentObject(canvas.dc(), OBJ_PEN));
    SetBkMode(canvas.dc(), TRANSPARENT);
    int wrong_lines = 0;
    // Lengths one by one, each in the order the platform's lines are listed.
    for (int length = 1; length <= kReach; ++length) {
        for (const bool x_major : {true, false}) {
            for (const int sx : {1, -1}) {
                for (const int sy : {1, -1}) {
                    for (int shorter = 0; shorter <= length; ++shorter) {
                        const int dx = sx * (x_major ? length : shorter);
                        const int dy = sy * (x_major ? shorter : length);
                        if ((std::abs(dx) >= std::abs(dy)) != x_major) continue;
                        if ((dx == 0 && sx < 0) || (dy == 0 && sy < 0)) continue;
                        const std::vector<Pixel> pixels = platform_pixels(dx, dy, choices);
                        for (const Drawing& drawing :
                             drawings_of(dx, dy, pixels, solid_pen, dotted_pen)) {
                            const std::string wrong = differences(canvas, dx, dy, drawing);
                            if (wrong.empty()) continue;
                            if (++wrong_lines <= 5) {
                                const RECT& c = drawing.clip;
                                ADD_FAILURE() << "to " << dx << "," << dy
                                              << (drawing.pen == dotted_pen ? " dotted" : "")
                                              << " clip " << c.left << "," << c.top << "-"
                                              << c.right << "," << c.bottom << ":" << wrong;
                            }
                        }
                    }
                }
            }
        }
    }
    EXPECT_EQ(wrong_lines, 0);
    EXPECT_TRUE(choices.all_used());
}

}  // namespace

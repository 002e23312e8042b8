// Pen widths and styles on arcs: wide pens centred on the curve, dashes along the curve for
// one-pixel and wide pens, end caps, PS_INSIDEFRAME and PS_NULL.
#include <cmath>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "tests/host/gdi/gdi_test_support.h"

namespace {

using gditest::Canvas;
using gditest::Selected;

// kRed is the COLORREF for the pens; kRedPixel is the same colour as the canvas stores it, red in
// the third byte.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr uint32_t kRedPixel = 0x00FF0000;
constexpr double kCentre = 199.5;  // of the box (100, 100, 300, 300)
// The distance from kCentre to the box's left edge at 100.
constexpr double kRadius = 99.5;

// Start and end rays both point to (300, 200), so the arc runs the whole way round. ASSERT_TRUE
// inside this helper returns only from the helper, not from the calling test.
void full_circle(HDC dc) {
    ASSERT_TRUE(Arc(dc, 100, 100, 300, 300, 300, 200, 300, 200));
}

// Dash entries go in only when given; otherwise the count is 0 and the pointer null, since a pen
// with entries but no user style is refused.
HPEN geometric_pen(DWORD style, DWORD width, std::vector<DWORD> dashes = {}) {
    const LOGBRUSH brush = {BS_SOLID, kRed, 0};
    return ExtCreatePen(PS_GEOMETRIC | style, width, &brush, static_cast<DWORD>(dashes.size()),
                        dashes.empty() ? nullptr : dashes.data());
}

// Exactly the pixels whose centre is within half the width of the circle.
TEST(PenStyle, WidePenCoversPixelsWithinHalfWidthOfTheCurve) {
    for (const int width : {2, 3, 4, 5, 8}) {
        SCOPED_TRACE(width);
        Canvas canvas(400, 400);
        Selected pen(canvas.dc(), gditest::solid_pen(width, kRed));
        full_circle(canvas.dc());
        for (int y = 0; y < 400; ++y) {
            for (int x = 0; x < 400; ++x) {
                // off is how far the pixel's centre lies from the ideal circle; with width 3 a
                // pixel is lit exactly when off is at most 1.5.
                const double off = std::fabs(std::hypot(x - kCentre, y - kCentre) - kRadius);
                ASSERT_EQ(canvas.at(x, y) == kRedPixel, off <= width / 2.0) << x << "," << y;
            }
        }
    }
}

// The one-pixel ring in drawing order: from the first pixel past the start ray at (300, 200),
// counterclockwise on the screen (upwards on the right-hand side).
std::vector<std::pair<int, int>> traced_ring() {
    Canvas canvas(400, 400);
    Selected pen(canvas.dc(), gditest::solid_pen(1, kRed));
    full_circle(canvas.dc());
    std::set<std::pair<int, int>> left;
    for (int y = 0; y < 400; ++y) {
        for (int x = 0; x < 400; ++x) {
            if (canvas.at(x, y) == kRedPixel) left.insert({x, y});
        }
    }
    // (299, 199) is taken as the first pixel past the start ray; the walk begins there.
    std::vector<std::pair<int, int>> order = {{299, 199}};
    left.erase(order.back());
    while (!left.empty()) {
        const auto [x, y] = order.back();
        bool moved = false;
        // Upwards first, so that the first step goes counterclockwise.
        for (int dy = -1; dy <= 1 && !moved; ++dy) {
            for (int dx = -1; dx <= 1 && !moved; ++dx) {
                // erase returns how many pixels it removed, so each lit pixel joins the order at
                // most once; the eight neighbours are searched row by row from above.
                if (left.erase({x + dx, y + dy}) > 0) {
                    order.push_back({x + dx, y + dy});
                    moved = true;
                }
            }
        }
        // The walk stops when no lit neighbour is left; the caller checks the ring's length so
        // that a walk cut short cannot pass.
        if (!moved) break;
    }
    return order;
}

// make builds a fresh pen for each canvas; pattern lists the on and off runs in pixels along the
// ring.
struct ThinStyle {
    std::string name;
    std::vector<int> pattern;  // on, off, ... in pixels
    HPEN (*make)();
};

// A one-pixel pen of the given style, in red.
HPEN cosmetic(UINT style) {
    const LOGPEN description = {style, {1, 0}, kRed};
    return CreatePenIndirect(&description);
}

HPEN cosmetic_user_style() {
    const LOGBRUSH brush = {BS_SOLID, kRed, 0};
    const DWORD dashes[] = {4, 2, 1, 2};
    return ExtCreatePen(PS_COSMETIC | PS_USERSTYLE, 1, &brush, 4, dashes);
}

// A pattern of odd length alternates: 5 on, 3 off, 2 on, 5 off, 3 on, 2 off.
HPEN odd_user_style() {
    const LOGBRUSH brush = {BS_SOLID, kRed, 0};
    const DWORD dashes[] = {5, 3, 2};
    return ExtCreatePen(PS_GEOMETRIC | PS_USERSTYLE, 1, &brush, 3, dashes);
}

TEST(PenStyle, OnePixelPensFollowTheirPatternAlongTheCurve) {
    const std::vector<std::pair<int, int>> ring = traced_ring();
    // A ring shorter than this means the trace broke off, and the pattern check would prove
    // little.
    ASSERT_GT(ring.size(), 500u);
    const ThinStyle styles[] = {
        {"dash", {18, 6}, [] { return cosmetic(PS_DASH); }},
        {"dot", {3, 3}, [] { return cosmetic(PS_DOT); }},
        {"dash dot", {9, 6, 3, 6}, [] { return cosmetic(PS_DASHDOT); }},
        {"dash dot dot", {9, 3, 3, 3, 3, 3}, [] { return cosmetic(PS_DASHDOTDOT); }},
        {"cosmetic user style", {4, 2, 1, 2}, cosmetic_user_style},
        {"geometric dash of width 1", {3, 1}, [] { return geometric_pen(PS_DASH, 1); }},
        {"odd user style", {5, 3, 2, 5, 3, 2}, odd_user_style},
    };
    for (const ThinStyle& style : styles) {
        SCOPED_TRACE(style.name);
        Canvas canvas(400, 400);
        HPEN pen = style.make();
        ASSERT_NE(pen, nullptr);
        Selected selected(canvas.dc(), pen);
        full_circle(canvas.dc());
        // part indexes the pattern and left_in_part counts down the current run; when it reaches
        // zero the next run starts, wrapping to the first. For PS_DASH, steps 0 to 17 are on, 18
        // to 23 off, and step 24 is on again.
        size_t step = 0;
        size_t part = 0;
        int left_in_part = style.pattern[0];
        for (const auto& [x, y] : ring) {
            const bool on = part % 2 == 0;
            ASSERT_EQ(canvas.at(x, y) == kRedPixel, on)
                << "step " << step << " at " << x << "," << y;
            ++step;
            if (--left_in_part == 0) {
                // Parts with an even index are on, so an odd user pattern is listed twice over to
                // keep on and off alternating.
                part = (part + 1) % style.pattern.size();
                left_in_part = style.pattern[part];
            }
        }
        // Every pixel is either red or untouched black; no other colour may appear.
        EXPECT_EQ(canvas.count(kRedPixel) + canvas.count(0), 400 * 400);
    }
}

// The pixel nearest to the circle point at arc length s from the start ray.
std::pair<int, int> circle_point(double s) {
    // The start ray's angle from the centre, with y measured upwards: atan2 of -0.5 over 100.5.
    const double start = std::atan2(kCentre - 200, 300 - kCentre);
    // Arc length divided by the radius gives the angle; subtracting the sine term below makes a
    // growing angle move upwards on the screen, counterclockwise.
    const double a = start + s / kRadius;
    return {static_cast<int>(std::lround(kCentre + kRadius * std::cos(a))),
            static_cast<int>(std::lround(kCentre - kRadius * std::sin(a)))};
}

// on and off are run lengths along the curve in pixels; user holds the dash entries, which only
// the PS_USERSTYLE case gives.
struct WideStyle {
    std::string name;
    DWORD style;
    DWORD width;
    std::vector<DWORD> user;
    double on;
    double off;
};

// Flat-ended dashes of geometric pens: the middle of each dash is drawn and the middle of each
// gap is not, all the way round.
TEST(PenStyle, WideDashesFollowTheirPatternAlongTheCurve) {
    // The expected runs scale with the width: the dash of width 4 is 12 on and 4 off, the dot of
    // width 6 is 6 on and 6 off.
    const WideStyle styles[] = {
        {"dash of width 4", PS_DASH | PS_ENDCAP_FLAT, 4, {}, 12, 4},
        {"dot of width 6", PS_DOT | PS_ENDCAP_FLAT, 6, {}, 6, 6},
        {"user style of width 3", PS_USERSTYLE | PS_ENDCAP_FLAT, 3, {10, 5}, 10, 5},
    };
    const double length = 2 * std::numbers::pi * kRadius;
    for (const WideStyle& w : styles) {
        SCOPED_TRACE(w.name);
        Canvas canvas(400, 400);
        HPEN pen = geometric_pen(w.style, w.width, w.user);
        ASSERT_NE(pen, nullptr);
        Selected selected(canvas.dc(), pen);
        full_circle(canvas.dc());
        const double period = w.on + w.off;
        // The loop stops before the last whole period, so the part where the pattern meets the
        // start again goes unchecked.
        for (double s = 0; s + period < length; s += period) {
            // Samples the middle of each dash and of each gap; for the dash of width 4 these lie 6
            // and 14 pixels into the period.
            const auto [dash_x, dash_y] = circle_point(s + w.on / 2);
            const auto [gap_x, gap_y] = circle_point(s + w.on + w.off / 2);
            EXPECT_EQ(canvas.at(dash_x, dash_y), kRedPixel) << "dash at " << s;
            EXPECT_EQ(canvas.at(gap_x, gap_y), 0u) << "gap at " << s;
        }
    }
}

// A quarter from 0 to 90 degrees drawn 9 pixels wide: flat ends stop at the rays, round and
// square ends reach half the width (4.5 pixels) past them.
TEST(PenStyle, EndCapsOfOpenArcs) {
    struct CapCase {
        DWORD cap;
        bool reaches_past_rays;
    };
    const CapCase cases[] = {
        {PS_ENDCAP_FLAT, false}, {PS_ENDCAP_ROUND, true}, {PS_ENDCAP_SQUARE, true}};
    for (const CapCase& c : cases) {
        SCOPED_TRACE(c.cap);
        Canvas canvas(400, 400);
        Selected pen(canvas.dc(), geometric_pen(PS_SOLID | c.cap, 9));
        // The arc runs from the start ray at (300, 200) up to the end ray at (200, 100): the top
        // right quarter. The lowest lit row shows how far the start end reaches, and the leftmost
        // lit column shows the same for the other end.
        ASSERT_TRUE(Arc(canvas.dc(), 100, 100, 300, 300, 300, 200, 200, 100));
        int leftmost = 400;
        int lowest = 0;
        for (int y = 0; y < 400; ++y) {
            for (int x = 0; x < 400; ++x) {
                if (canvas.at(x, y) != kRedPixel) continue;
                leftmost = std::min(leftmost, x);
                lowest = std::max(lowest, y);
            }
        }
        // Only caps that reach past the rays light column 196 or row 203; the bounds below cap how
        // far past they may go.
        EXPECT_EQ(leftmost <= 196, c.reaches_past_rays) << leftmost;
        EXPECT_EQ(lowest >= 203, c.reaches_past_rays) << lowest;
        EXPECT_GE(leftmost, 194);
        EXPECT_LE(lowest, 205);
    }
}

// Dashed styles wider than one pixel made by CreatePenIndirect draw solid, as on the platform.
TEST(PenStyle, WideCosmeticDashStylesDrawSolid) {
    Canvas solid(400, 400);
    Canvas dashed(400, 400);
    Selected solid_pen(solid.dc(), gditest::solid_pen(3, kRed));
    // The same width as the solid pen, so the two snapshots must match pixel for pixel.
    const LOGPEN description = {PS_DASH, {3, 0}, kRed};
    Selected dashed_pen(dashed.dc(), CreatePenIndirect(&description));
    full_circle(solid.dc());
    full_circle(dashed.dc());
    EXPECT_EQ(solid.snapshot(), dashed.snapshot());
}

// The same width 9 is drawn centred on a second canvas for comparison.
TEST(PenStyle, InsideFrameKeepsTheWholeLineInsideTheBox) {
    Canvas inside(400, 400);
    Canvas centred(400, 400);
    const LOGPEN frame = {PS_INSIDEFRAME, {9, 0}, kRed};
    Selected frame_pen(inside.dc(), CreatePenIndirect(&frame));
    Selected solid_pen(centred.dc(), gditest::solid_pen(9, kRed));
    full_circle(inside.dc());
    full_circle(centred.dc());
    for (int y = 0; y < 400; ++y) {
        for (int x = 0; x < 400; ++x) {
            if (inside.at(x, y) == kRedPixel) {
                ASSERT_TRUE(x >= 100 && x < 300 && y >= 100 && y < 300) << x << "," << y;
            }
        }
    }
    // The inside-frame line touches the box's left edge; the centred line of the same width
    // reaches three pixels outside it.
    EXPECT_EQ(inside.at(100, 199), kRedPixel);
    EXPECT_EQ(centred.at(97, 199), kRedPixel);
}

// Each pen is released when its scope ends, before the next one is selected.
TEST(PenStyle, NullPensDrawNothing) {
    Canvas canvas(400, 400);
    const LOGPEN null_pen = {PS_NULL, {5, 0}, kRed};
    {
        Selected pen(canvas.dc(), CreatePenIndirect(&null_pen));
        full_circle(canvas.dc());
    }
    {
        Selected pen(canvas.dc(), geometric_pen(PS_NULL, 5));
        full_circle(canvas.dc());
    }
    EXPECT_EQ(canvas.count(0), 400 * 400);
}

TEST(PenStyle, PensThatCannotBeMadeAreRefused) {
    const LOGBRUSH solid = {BS_SOLID, kRed, 0};
    const LOGBRUSH hatched = {BS_HATCHED, kRed, HS_CROSS};
    const DWORD dashes[] = {1, 2};
    const DWORD zeros[] = {0, 0};
    // Seventeen entries: the first is 1, the rest zero.
    const DWORD seventeen[17] = {1};
    const LOGPEN user_style_indirect = {PS_USERSTYLE, {1, 0}, kRed};
    struct Refusal {
        const char* name;
        HPEN pen;
    };
    const Refusal refusals[] = {
        {"user style through CreatePenIndirect", CreatePenIndirect(&user_style_indirect)},
        {"no description", CreatePenIndirect(nullptr)},
        {"user style without entries",
         ExtCreatePen(PS_GEOMETRIC | PS_USERSTYLE, 2, &solid, 0, nullptr)},
        {"user style of zeros", ExtCreatePen(PS_GEOMETRIC | PS_USERSTYLE, 2, &solid, 2, zeros)},
        {"too many entries", ExtCreatePen(PS_GEOMETRIC | PS_USERSTYLE, 2, &solid, 17, seventeen)},
        {"entries without user style", ExtCreatePen(PS_GEOMETRIC | PS_DASH, 2, &solid, 2, dashes)},
        {"wide cosmetic pen", ExtCreatePen(PS_COSMETIC | PS_SOLID, 3, &solid, 0, nullptr)},
        {"hatched brush", ExtCreatePen(PS_GEOMETRIC | PS_SOLID, 3, &hatched, 0, nullptr)},
        {"no brush", ExtCreatePen(PS_GEOMETRIC | PS_SOLID, 3, nullptr, 0, nullptr)},
        {"unknown end cap", ExtCreatePen(PS_GEOMETRIC | 0x300, 3, &solid, 0, nullptr)},
    };
    // Every description above must give a null pen.
    for (const Refusal& r : refusals) EXPECT_EQ(r.pen, nullptr) << r.name;
}

}  // namespace

// ExtFloodFill: stops at the border colour, fills exactly the 4-connected area of a random maze,
// fills a huge surface from a corner without exhausting the stack, keeps to the clip and ends
// when the brush has the colour it follows.
#include <queue>
#include <random>

#include "tests/host/gdi/gdi_test_support.h"
#include "tests/support/fast_paths.h"

namespace {

using gditest::Canvas;
using gditest::Selected;

// Walls are white without a top byte, as the pen draws them, so they can be told from WHITENESS
// output.
constexpr uint32_t kWall = 0x00FFFFFF;
constexpr uint32_t kPaint = 0x000000FF;  // RGB(0, 0, 255)

HBRUSH solid_brush(COLORREF color) {
    const LOGBRUSH description = {BS_SOLID, color, 0};
    return CreateBrushIndirect(&description);
}

class FloodFills : public testsupport::FastOrReference {};

// ::testing::Bool() yields false and true, so every TEST_P here runs twice, once for each value of
// the fixture's parameter.
INSTANTIATE_TEST_SUITE_P(FastAndReference, FloodFills, ::testing::Bool());

TEST_P(FloodFills, StopsAtTheBorderColour) {
    Canvas canvas(30, 30);
    {
        Selected pen(canvas.dc(), gditest::solid_pen(1, RGB(255, 255, 255)));
        const LOGBRUSH hollow = {BS_NULL, 0, 0};
        Selected brush(canvas.dc(), CreateBrushIndirect(&hollow));
        Ellipse(canvas.dc(), 3, 3, 25, 21);
    }
    const std::vector<uint32_t> before = canvas.snapshot();
    Selected brush(canvas.dc(), solid_brush(RGB(0, 0, 255)));
    // The seed (14, 12) lies inside the ellipse drawn in the box (3, 3)-(25, 21).
    ASSERT_TRUE(ExtFloodFill(canvas.dc(), 14, 12, RGB(255, 255, 255), FLOODFILLBORDER));
    // Inside: what a row meets between its two wall pixels; outside and walls untouched.
    for (int y = 0; y < 30; ++y) {
        // A row with no wall keeps first = last = -1, so the x test below is false on every pixel
        // of that row.
        int first = -1, last = -1;
        for (int x = 0; x < 30; ++x) {
            if (before[y * 30 + x] == kWall) {
                if (first < 0) first = x;
                last = x;
            }
        }
        for (int x = 0; x < 30; ++x) {
            const bool wall = before[y * 30 + x] == kWall;
            const bool inside = y > 3 && y < 20 && x > first && x < last && !wall;
            // Walls keep their colour, pixels between a row's walls take the paint, and everything
            // else stays zero.
            ASSERT_EQ(canvas.at(x, y), wall ? kWall : inside ? kPaint : 0u) << x << "," << y;
        }
    }
    // A start on the border fills nothing.
    EXPECT_FALSE(ExtFloodFill(canvas.dc(), 3, 12, RGB(255, 255, 255), FLOODFILLBORDER));
}

TEST_P(FloodFills, FillsExactlyTheReachableCellsOfAMaze) {
    // The fixed seed gives the same four mazes on every run and for both parameter values.
    std::mt19937 random(7);
    for (int round = 0; round < 4; ++round) {
        const int w = 97, h = 61;
        Canvas canvas(w, h);
        std::bernoulli_distribution wall(0.42);
        for (int y = 0; y < h; ++y) {
            // Open cells hold 0x00123456, which is neither wall nor paint, so any change to them
            // shows up.
            for (int x = 0; x < w; ++x) canvas.at(x, y) = wall(random) ? kWall : 0x00123456u;
        }
        // The seed cell is forced open, so the fill starts on a pixel it can paint.
        canvas.at(0, 0) = 0x00123456u;
        const std::vector<uint32_t> before = canvas.snapshot();
        // Breadth-first search over the open cells, 4-connected.
        std::vector<bool> reached(static_cast<size_t>(w) * h, false);
        std::queue<std::pair<int, int>> open;
        open.push({0, 0});
        reached[0] = true;
        while (!open.empty()) {
            auto [x, y] = open.front();
            open.pop();
            const int dx[] = {1, -1, 0, 0};
            const int dy[] = {0, 0, 1, -1};
            for (int i = 0; i < 4; ++i) {
                const int nx = x + dx[i], ny = y + dy[i];
                if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                const size_t n = static_cast<size_t>(ny) * w + nx;
                // Only the four direct neighbours are followed, so two open cells touching at a
                // corner do not join, matching a 4-connected fill.
                if (reached[n] || before[n] == kWall) continue;
                reached[n] = true;
                open.push({nx, ny});
            }
        }
        Selected brush(canvas.dc(), solid_brush(RGB(0, 0, 255)));
        ASSERT_TRUE(ExtFloodFill(canvas.dc(), 0, 0, RGB(255, 255, 255), FLOODFILLBORDER));
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const size_t n = static_cast<size_t>(y) * w + x;
                // Reached cells must hold the paint. Walls and open cells cut off from (0, 0) must
                // be exactly as before.
                ASSERT_EQ(canvas.at(x, y), reached[n] ? kPaint : before[n]) << x << "," << y;
            }
        }
    }
}

TEST_P(FloodFills, AHugeSurfaceFillsFromOneCorner) {
    Canvas canvas(4096, 4096);
    Selected brush(canvas.dc(), solid_brush(RGB(0, 0, 255)));
    // With no border colour anywhere on the zero-filled surface, a fill from the far corner (4095,
    // 4095) must reach all 4096 * 4096 = 16777216 pixels.
    ASSERT_TRUE(ExtFloodFill(canvas.dc(), 4095, 4095, RGB(255, 255, 255), FLOODFILLBORDER));
    EXPECT_EQ(canvas.count(kPaint), 4096 * 4096);
}

TEST_P(FloodFills, SurfaceModeEndsWhenTheBrushHasTheColourItFollows) {
    Canvas canvas(40, 20);
    canvas.fill(0x000000FFu);
    // Column x = 20 is black and splits the blue surface.
    for (int y = 0; y < 20; ++y) canvas.at(20, y) = 0;
    Selected brush(canvas.dc(), solid_brush(RGB(0, 0, 255)));
    // The brush has the same blue the fill follows, so the call succeeds while changing nothing.
    // All 20 black pixels of the column remain.
    ASSERT_TRUE(ExtFloodFill(canvas.dc(), 3, 3, RGB(0, 0, 255), FLOODFILLSURFACE));
    EXPECT_EQ(canvas.count(0), 20);
    // (20, 3) is black, not the followed blue, so there is nothing to fill.
    EXPECT_FALSE(ExtFloodFill(canvas.dc(), 20, 3, RGB(0, 0, 255), FLOODFILLSURFACE));
    // 9 is neither FLOODFILLBORDER nor FLOODFILLSURFACE.
    EXPECT_FALSE(ExtFloodFill(canvas.dc(), 3, 3, RGB(0, 0, 255), 9));
}

TEST_P(FloodFills, KeepsToTheClipAndFollowsTheOrigin) {
    Canvas canvas(40, 40);
    SetViewportOrgEx(canvas.dc(), 5, 5, nullptr);
    HRGN clip = CreateRectRgn(10, 10, 30, 25);
    SelectClipRgn(canvas.dc(), clip);
    DeleteObject(clip);
    Selected brush(canvas.dc(), solid_brush(RGB(0, 0, 255)));
    // Logical (0, 0) is device (5, 5), which lies outside the clip [10, 30) x [10, 25).
    EXPECT_FALSE(ExtFloodFill(canvas.dc(), 0, 0, RGB(255, 255, 255), FLOODFILLBORDER));
    // Logical (10, 10) is device (15, 15), which is inside the clip. The fill must cover exactly
    // the clip, checked below in device pixels.
    ASSERT_TRUE(ExtFloodFill(canvas.dc(), 10, 10, RGB(255, 255, 255), FLOODFILLBORDER));
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
            const bool in = x >= 10 && x < 30 && y >= 10 && y < 25;
            ASSERT_EQ(canvas.at(x, y), in ? kPaint : 0u) << x << "," << y;
        }
    }
}

}  // namespace

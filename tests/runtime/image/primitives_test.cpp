// Primitives: clearing, pixel reads, arcs and the circle of the entry script.
#include <set>
#include <utility>

#include "tests/runtime/image/graph_fixture.h"
#include "tests/support/wine.h"

namespace imagetest {
namespace {

// Why the tests below are left out under Wine.
constexpr const char* kWineArc =
    "Wine's Arc stops short of the ending radial and leaves the start point open when start and "
    "end coincide; Windows draws through the ending radial and closes the whole ellipse, as its "
    "documentation says and our layer does";

using Primitives = GraphFixture;
using Point = std::pair<int, int>;

// Scans every row and column and keeps each coordinate whose pixel word is nonzero. The pairs
// order by x and then y, so begin() is the leftmost point, and the topmost among those.
std::set<Point> drawnpoints(const IMAGE* img) {
    std::set<Point> points;
    for (int y = 0; y < img->height; ++y)
        for (int x = 0; x < img->width; ++x)
            if (at(img, x, y) != 0) points.insert({x, y});
    return points;
}

// Whether some drawn point lies within distance 1 (in each direction) of p.
bool drawnnear(const std::set<Point>& points, Point p) {
    // Checks the 3 x 3 block centred on p. An endpoint computed with cosines may round one pixel
    // either way in x, y or both, and still counts as drawn.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (points.count({p.first + dx, p.second + dy})) return true;
    return false;
}

TEST_F(Primitives, ClearImageWritesTheBackgroundEverywhere) {
    // The words include zero, all ones and values with the top byte set. Each is expected back
    // unchanged in every pixel, not through drawnword, so clearing writes the raw background word.
    const uint32_t colours[] = {0x336699, 0x7F7F7F7F, 0, 0xFFFFFFFF, 0x80000001};
    for (bool fast : kFastSettings) {
        // Runs the same checks once with the fast paths on and once with them off. The streamed
        // text names which path failed.
        const testsupport::ScopedFastPaths fast_paths(fast);
        for (uint32_t colour : colours) {
            PIMAGE img = newimage(67, 9);
            // Prefilling means any pixel the clear skipped keeps its old word and shows in the
            // comparison.
            fillwith(img, coordinateword);
            // The viewport covers only part of the image, yet the whole 67 x 9 image is expected
            // to change, so clearing does not follow the viewport.
            setviewrect(10, 2, 50, 6, 1, img);
            setbackcolorraw(colour, img);
            clearimage(img);
            EXPECT_EQ(pixelsof(img), std::vector<uint32_t>(67 * 9, colour))
                << std::hex << colour << (fast ? " fast" : " reference");
            freeimage(img);
        }
    }
}

// Coordinates are offset by the viewport origin, but reads are bounded only by the image. With the
// origin at (10, 10), (60, 0) lies past the 50-wide viewport and still reads image pixel (70, 10).
// (89, 49) reads (99, 59), the last pixel, and (90, 0) reaches x = 100 and gives 0. The INT_MAX
// cases with origin 10 sum past int's range, and the expected 0 requires them to count as outside.
TEST_F(Primitives, PixelAtReadsRelativeToTheViewportWithinTheImage) {
    PIMAGE img = newimage(100, 60);
    fillwith(img, coordinateword);
    struct Case {
        int left, top;
        int x, y;
        uint32_t expected;
    };
    const Case cases[] = {
        {0, 0, 0, 0, coordinateword(0, 0)},
        {0, 0, 99, 59, coordinateword(99, 59)},
        {0, 0, -1, 0, 0},
        {0, 0, 100, 0, 0},
        {0, 0, 0, 60, 0},
        {0, 0, 0, -1, 0},
        {10, 10, 0, 0, coordinateword(10, 10)},
        {10, 10, 60, 0, coordinateword(70, 10)},
        {10, 10, 89, 49, coordinateword(99, 59)},
        {10, 10, 90, 0, 0},
        {10, 10, -10, -10, coordinateword(0, 0)},
        {10, 10, -11, 0, 0},
        {0, 0, 2147483647, 0, 0},
        {10, 10, 2147483647, 2147483647, 0},
    };
    for (const Case& c : cases) {
        setviewrect(c.left, c.top, 50, 50, 1, img);
        EXPECT_EQ(pixelat(c.x, c.y, img), c.expected)
            << c.x << "," << c.y << " viewport at " << c.left << "," << c.top;
    }
    freeimage(img);
}

TEST_F(Primitives, ArcFromFortyFiveToHundredThirtyFiveDegreesIsTheTopOfTheCircle) {
    SKIP_UNDER_WINE(kWineArc);
    PIMAGE img = newimage(400, 400);
    // Angles run counterclockwise with y pointing down, so 45 to 135 degrees is the upper arc. The
    // ends are at 200 ± 100·cos 45° ≈ 270.7 and 129.3, with y ≈ 129.3, and the top is at (200,
    // 100).
    drawarc(200, 200, 45, 135, 100, 100, img);
    const std::set<Point> points = drawnpoints(img);
    ASSERT_FALSE(points.empty());
    EXPECT_TRUE(drawnnear(points, {270, 129}));
    EXPECT_TRUE(drawnnear(points, {129, 129}));
    EXPECT_TRUE(drawnnear(points, {200, 100}));
    // The bounds leave one or two pixels of slack past the computed end points at 129.3 and 270.7.
    for (const Point& p : points) {
        EXPECT_LE(p.second, 131) << p.first << "," << p.second;
        EXPECT_GE(p.first, 128) << p.first << "," << p.second;
        EXPECT_LE(p.first, 272) << p.first << "," << p.second;
    }
    freeimage(img);
}

TEST_F(Primitives, ArcOfAnEllipseUsesItsBoxAndQuadrant) {
    SKIP_UNDER_WINE(kWineArc);
    PIMAGE img = newimage(300, 300);
    // From 90 to 180 degrees on radii 50 by 30, the arc runs from the top (200, 170) to the left
    // (150, 200). Every pixel must stay in that quadrant's box, with one pixel of slack at the
    // right and bottom.
    drawarc(200, 200, 90, 180, 50, 30, img);
    const std::set<Point> points = drawnpoints(img);
    ASSERT_FALSE(points.empty());
    EXPECT_TRUE(drawnnear(points, {200, 170}));
    EXPECT_TRUE(drawnnear(points, {150, 200}));
    for (const Point& p : points) {
        EXPECT_GE(p.first, 150);
        EXPECT_LE(p.first, 201);
        EXPECT_GE(p.second, 170);
        EXPECT_LE(p.second, 201);
    }
    freeimage(img);
}

TEST_F(Primitives, ArcFollowsTheViewportOrigin) {
    PIMAGE plain = newimage(200, 200);
    PIMAGE shifted = newimage(200, 200);
    setviewrect(30, 20, 200, 200, 1, shifted);
    drawarc(60, 60, 0, 270, 40, 25, plain);
    // The arc spans about x 20..100 and y 35..85, and (50..130, 55..105) once shifted, so neither
    // image clips it. Any difference can only come from the origin.
    drawarc(60, 60, 0, 270, 40, 25, shifted);
    std::set<Point> moved;
    for (const Point& p : drawnpoints(plain)) moved.insert({p.first + 30, p.second + 20});
    EXPECT_EQ(drawnpoints(shifted), moved);
    freeimage(plain);
    freeimage(shifted);
}

// The entry script's circle: a closed, thin ring in the box (100, 100)-(300, 300), right and
// bottom edges excluded as GDI places them.
TEST_F(Primitives, CircleOfTheEntryScriptIsAClosedThinSymmetricRing) {
    SKIP_UNDER_WINE(kWineArc);
    // A null target draws on page 0. One draw there lowers the mark to 254.
    drawcircle(200, 200, 100, nullptr);
    EXPECT_EQ(mark(), 254);
    const std::set<Point> ring = drawnpoints(page(0));
    // A circle of radius 100 has a circumference of about 628, so fewer than 400 pixels means a
    // broken or partial ring.
    ASSERT_GT(ring.size(), 400u);
    // The starting extremes lie outside every coordinate the ring can have, so the first point
    // replaces all four.
    int left = 640, right = -1, top = 480, bottom = -1;
    for (const Point& p : ring) {
        EXPECT_EQ(at(page(0), p.first, p.second), 0x00A8A8A8u);
        left = std::min(left, p.first);
        right = std::max(right, p.first);
        top = std::min(top, p.second);
        bottom = std::max(bottom, p.second);
        int neighbours = 0;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                neighbours += (dx != 0 || dy != 0) && ring.count({p.first + dx, p.second + dy});
        // Exactly two of the eight neighbours means a one-pixel-wide curve with no gaps or spurs.
        // An open end has one neighbour and a doubled pixel gives three.
        EXPECT_EQ(neighbours, 2) << p.first << "," << p.second;
        // Mirroring through 399 − x pairs 100 with 299, the symmetry of the box whose right and
        // bottom edge at 300 is excluded.
        EXPECT_TRUE(ring.count({399 - p.first, p.second})) << p.first << "," << p.second;
        EXPECT_TRUE(ring.count({p.first, 399 - p.second})) << p.first << "," << p.second;
    }
    EXPECT_EQ(left, 100);
    EXPECT_EQ(right, 299);
    EXPECT_EQ(top, 100);
    EXPECT_EQ(bottom, 299);
    // One connected ring: walking from any point reaches them all.
    std::set<Point> reached = {*ring.begin()};
    std::vector<Point> frontier = {*ring.begin()};
    while (!frontier.empty()) {
        const Point p = frontier.back();
        frontier.pop_back();
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const Point q = {p.first + dx, p.second + dy};
                // insert(...).second is true only for a point not reached before. Each point is
                // therefore pushed once, and the walk ends.
                if (ring.count(q) && reached.insert(q).second) frontier.push_back(q);
            }
    }
    EXPECT_EQ(reached.size(), ring.size());
}

}  // namespace
}  // namespace imagetest

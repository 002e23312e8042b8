// Arc geometry with one-pixel pens: the box rule, a thin closed ring, symmetry, and the part of
// the ellipse between the start and end rays, counterclockwise.
#include <cmath>
#include <numbers>
#include <set>
#include <utility>

#include "tests/host/gdi/gdi_test_support.h"

namespace {

using gditest::Canvas;
using gditest::Selected;

constexpr COLORREF kGrey = 0xA8A8A8;
constexpr uint32_t kGreyPixel = 0x00A8A8A8;

using Pixel = std::pair<int, int>;

std::set<Pixel> pixels_of(const Canvas& canvas, uint32_t word) {
    std::set<Pixel> found;
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            if (canvas.at(x, y) == word) found.insert({x, y});
        }
    }
    return found;
}

int ring_neighbours(const std::set<Pixel>& ring, Pixel p) {
    int n = 0;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if ((dx != 0 || dy != 0) && ring.count({p.first + dx, p.second + dy}) > 0) ++n;
        }
    }
    return n;
}

// How many pixels can be reached from the first one through 8-neighbours.
size_t connected_size(const std::set<Pixel>& ring) {
    std::set<Pixel> seen = {*ring.begin()};
    std::vector<Pixel> pending = {*ring.begin()};
    while (!pending.empty()) {
        const Pixel p = pending.back();
        pending.pop_back();
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const Pixel q = {p.first + dx, p.second + dy};
                if (ring.count(q) > 0 && seen.insert(q).second) pending.push_back(q);
            }
        }
    }
    return seen.size();
}

std::set<Pixel> draw_full_ellipse(Canvas& canvas, int left, int top, int right, int bottom) {
    Selected pen(canvas.dc(), gditest::solid_pen(1, kGrey));
    EXPECT_TRUE(Arc(canvas.dc(), left, top, right, bottom, right, (top + bottom) / 2, right,
                    (top + bottom) / 2));
    return pixels_of(canvas, kGreyPixel);
}

struct EllipseBox {
    int left, top, right, bottom;
};

// Each box: the ring touches its first and last column and row (right and bottom exclusive),
// stays inside, is mirror-symmetric about the box centre, closed, and every pixel of it has
// exactly two ring neighbours.
TEST(Arc, FullEllipseIsThinClosedSymmetricRingTouchingTheBox) {
    const EllipseBox boxes[] = {
        {100, 100, 300, 300}, {10, 20, 60, 41}, {3, 4, 10, 11}, {5, 5, 200, 60}, {30, 2, 61, 150}};
    for (const EllipseBox& b : boxes) {
        Canvas canvas(320, 320);
        const std::set<Pixel> ring = draw_full_ellipse(canvas, b.left, b.top, b.right, b.bottom);
        SCOPED_TRACE(::testing::Message()
                     << "box " << b.left << "," << b.top << "," << b.right << "," << b.bottom);
        ASSERT_FALSE(ring.empty());
        int min_x = 1 << 20, max_x = -1, min_y = 1 << 20, max_y = -1;
        for (const Pixel& p : ring) {
            min_x = std::min(min_x, p.first);
            max_x = std::max(max_x, p.first);
            min_y = std::min(min_y, p.second);
            max_y = std::max(max_y, p.second);
            EXPECT_EQ(ring_neighbours(ring, p), 2) << p.first << "," << p.second;
            EXPECT_EQ(ring.count({b.left + b.right - 1 - p.first, p.second}), 1u);
            EXPECT_EQ(ring.count({p.first, b.top + b.bottom - 1 - p.second}), 1u);
        }
        EXPECT_EQ(min_x, b.left);
        EXPECT_EQ(max_x, b.right - 1);
        EXPECT_EQ(min_y, b.top);
        EXPECT_EQ(max_y, b.bottom - 1);
        EXPECT_EQ(connected_size(ring), ring.size());
    }
}

// The circle of the demo: centre (199.5, 199.5) between pixels, radius 99.5 to pixel centres.
TEST(Arc, CircleRingFollowsTheTrueCircle) {
    Canvas canvas(400, 400);
    const std::set<Pixel> ring = draw_full_ellipse(canvas, 100, 100, 300, 300);
    for (const Pixel& p : ring) {
        const double r = std::hypot(p.first - 199.5, p.second - 199.5);
        EXPECT_LT(std::fabs(r - 99.5), 0.75) << p.first << "," << p.second;
    }
    // Pixels on the four axis ends of the circle, both of each pair.
    for (const Pixel& p :
         {Pixel{100, 199}, Pixel{100, 200}, Pixel{299, 199}, Pixel{199, 100}, Pixel{200, 299}}) {
        EXPECT_EQ(ring.count(p), 1u) << p.first << "," << p.second;
    }
    // The light grey COLORREF lands as the same light grey word with alpha byte 0.
    EXPECT_EQ(canvas.at(299, 199), kGreyPixel);
    EXPECT_EQ(canvas.at(0, 0), 0u);
}

// The angle of a pixel centre as seen on the screen (y up), counterclockwise from the start ray.
double angle_from(double start, int x, int y) {
    const double a = std::atan2(199.5 - y, x - 199.5) - start;
    return a < 0 ? a + 2 * std::numbers::pi : a;
}

struct ArcCase {
    int start_degrees;
    int end_degrees;
};

// As the runtime asks for arcs: points on the rays at the given angles, truncated to integers.
TEST(Arc, DrawsCounterclockwiseFromStartRayToEndRay) {
    const ArcCase cases[] = {{0, 90}, {90, 0}, {45, 135}, {200, 340}, {300, 30}, {10, 11}};
    Canvas full(400, 400);
    const std::set<Pixel> ring = draw_full_ellipse(full, 100, 100, 300, 300);
    for (const ArcCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.start_degrees << " to " << c.end_degrees);
        const double s = c.start_degrees * std::numbers::pi / 180;
        const double e = c.end_degrees * std::numbers::pi / 180;
        const int xs = static_cast<int>(200 + 100 * std::cos(s));
        const int ys = static_cast<int>(200 - 100 * std::sin(s));
        const int xe = static_cast<int>(200 + 100 * std::cos(e));
        const int ye = static_cast<int>(200 - 100 * std::sin(e));
        Canvas canvas(400, 400);
        Selected pen(canvas.dc(), gditest::solid_pen(1, kGrey));
        ASSERT_TRUE(Arc(canvas.dc(), 100, 100, 300, 300, xs, ys, xe, ye));
        const std::set<Pixel> arc = pixels_of(canvas, kGreyPixel);
        const double start_ray = std::atan2(199.5 - ys, xs - 199.5);
        const double end_ray = std::atan2(199.5 - ye, xe - 199.5);
        double sweep = end_ray - start_ray;
        if (sweep <= 0) sweep += 2 * std::numbers::pi;
        const double slack = 0.01;  // under a pixel at radius 100
        for (const Pixel& p : ring) {
            const double a = angle_from(start_ray, p.first, p.second);
            const bool inside = a < sweep - slack;
            const bool outside = a > sweep + slack && a < 2 * std::numbers::pi - slack;
            if (inside) {
                EXPECT_EQ(arc.count(p), 1u) << p.first << "," << p.second;
            }
            if (outside) {
                EXPECT_EQ(arc.count(p), 0u) << p.first << "," << p.second;
            }
        }
        for (const Pixel& p : arc) EXPECT_EQ(ring.count(p), 1u) << "arc pixel off the ring";
    }
}

// Two points on the same ray from the centre (199.5, 199.5), at different distances, give the
// whole ellipse, as the same point twice does.
TEST(Arc, CoincidingRaysDrawTheWholeEllipse) {
    Canvas full(400, 400);
    const std::set<Pixel> ring = draw_full_ellipse(full, 100, 100, 300, 300);
    Canvas canvas(400, 400);
    Selected pen(canvas.dc(), gditest::solid_pen(1, kGrey));
    ASSERT_TRUE(Arc(canvas.dc(), 100, 100, 300, 300, 300, 200, 501, 201));
    EXPECT_EQ(pixels_of(canvas, kGreyPixel), ring);
}

TEST(Arc, BoxCornersInAnyOrderAreTheSameBox) {
    Canvas a(120, 120);
    Canvas b(120, 120);
    const std::set<Pixel> ring = draw_full_ellipse(a, 10, 20, 90, 70);
    Selected pen(b.dc(), gditest::solid_pen(1, kGrey));
    ASSERT_TRUE(Arc(b.dc(), 90, 70, 10, 20, 90, 45, 90, 45));
    EXPECT_EQ(pixels_of(b, kGreyPixel), ring);
}

TEST(Arc, TopByteOfPenColourIsThePixelsAlphaByte) {
    Canvas canvas(40, 40);
    Selected pen(canvas.dc(), gditest::solid_pen(1, 0x80563412));
    ASSERT_TRUE(Arc(canvas.dc(), 5, 5, 35, 35, 35, 20, 35, 20));
    EXPECT_GT(canvas.count(0x80123456), 0);
    EXPECT_EQ(canvas.count(0x80123456) + canvas.count(0), 40 * 40);
}

// A flat box drawn whole into a canvas one pixel larger on each side. Where the two halves of the
// ellipse fall into the same or adjacent rows near its ends, both are drawn.
struct FlatBox {
    int width;
    int height;
};

void expect_flat_ellipse(const FlatBox& box) {
    SCOPED_TRACE(::testing::Message() << "box " << box.width << " x " << box.height);
    Canvas canvas(box.width + 2, box.height + 2);
    const std::set<Pixel> ring = draw_full_ellipse(canvas, 1, 1, box.width + 1, box.height + 1);
    ASSERT_FALSE(ring.empty());
    // Centre and semi-axes from pixel centre to pixel centre, in canvas pixels.
    const double cx = (box.width + 1) / 2.0;
    const double cy = (box.height + 1) / 2.0;
    const double a = (box.width - 1) / 2.0;
    const double b = (box.height - 1) / 2.0;
    std::vector<int> upper(box.width + 2, 0), lower(box.width + 2, 0);
    for (const Pixel& p : ring) {
        ASSERT_TRUE(p.first >= 1 && p.first <= box.width && p.second >= 1 && p.second <= box.height)
            << p.first << "," << p.second;
        ASSERT_EQ(ring.count({box.width + 1 - p.first, p.second}), 1u);
        ASSERT_EQ(ring.count({p.first, box.height + 1 - p.second}), 1u);
        // Each column holds a pixel of each half within half a pixel of the true curve.
        const double t = a > 0 ? (p.first - cx) / a : 0.0;
        const double half = b * std::sqrt(std::max(0.0, 1.0 - t * t));
        if (std::fabs(p.second - (cy - half)) <= 0.5 + 1e-9) upper[p.first] = 1;
        if (std::fabs(p.second - (cy + half)) <= 0.5 + 1e-9) lower[p.first] = 1;
    }
    for (int x = 1; x <= box.width; ++x) {
        ASSERT_EQ(upper[x], 1) << "column " << x;
        ASSERT_EQ(lower[x], 1) << "column " << x;
    }
    EXPECT_EQ(ring.count({1, (box.height + 1) / 2}), 1u);
    EXPECT_EQ(ring.count({box.width, (box.height + 1) / 2}), 1u);
    // A line, not an area.
    EXPECT_LE(ring.size(), 2u * (box.width + box.height));
    EXPECT_EQ(connected_size(ring), ring.size());
}

TEST(Arc, FlatEllipseReachesItsEndsAndFollowsTheCurve) {
    const FlatBox boxes[] = {{21, 1},  {21, 2},   {21, 3},   {16, 4},    {900, 3},
                             {900, 4}, {8000, 4}, {8000, 5}, {65536, 3}, {65536, 4}};
    for (const FlatBox& box : boxes) expect_flat_ellipse(box);
}

// The cost of a ring grows with its length: flat boxes of the largest width, row after row.
TEST(Arc, FlatEllipsesOfTheLargestWidthAreDrawnWhole) {
    for (int height = 1; height <= 24; ++height) expect_flat_ellipse({65536, height});
}

// The largest box side the rasteriser takes is 65536; a larger box is refused, not drawn empty.
TEST(Arc, BoxesBeyondTheLargestSideAreRefusedWithAnError) {
    Canvas canvas(64, 8);
    Selected pen(canvas.dc(), gditest::solid_pen(1, kGrey));
    for (const EllipseBox& b : {EllipseBox{0, 0, 65537, 4}, EllipseBox{-70000, 0, 70000, 4},
                                EllipseBox{0, 0, 4, 65537}}) {
        SetLastError(ERROR_SUCCESS);
        EXPECT_FALSE(Arc(canvas.dc(), b.left, b.top, b.right, b.bottom, 0, 0, 0, 0));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    }
    EXPECT_EQ(canvas.count(0), 64 * 8);
    SetLastError(ERROR_SUCCESS);
    EXPECT_TRUE(Arc(canvas.dc(), 0, 0, 65536, 4, 0, 0, 0, 0));
    EXPECT_GT(canvas.count(kGreyPixel), 0);
}

TEST(Arc, EmptyOrHugeBoxes) {
    Canvas canvas(20, 20);
    EXPECT_TRUE(Arc(canvas.dc(), 5, 5, 5, 15, 5, 5, 5, 5));
    EXPECT_EQ(canvas.count(0), 400);
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(Arc(canvas.dc(), -2000000000, -2000000000, 2000000000, 2000000000, 0, 0, 0, 0));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(canvas.count(0), 400);
}

}  // namespace

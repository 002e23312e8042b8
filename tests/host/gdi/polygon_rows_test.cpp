// Polygons whose edges all cross every row, as a filled waveform's do: the same pixels by both
// paths and by a winding number counted here, and a row sort whose work stays n log n.
#include <cstdint>
#include <numeric>
#include <random>
#include <vector>

#include "host/gdi/nearly_sorted.h"
#include "tests/host/gdi/gdi_test_support.h"
#include "tests/support/fast_paths.h"

namespace {

using gditest::Canvas;
using gditest::Selected;

constexpr uint32_t kBrush = 0x000000FF;  // RGB(0, 0, 255)

// Corners alternately on the top and bottom row at random columns, so that every edge, the
// closing one too, crosses every row in between and most of them cross each other.
std::vector<POINT> waveform(int corners, int columns, int bottom, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> column(0, columns - 1);
    std::vector<POINT> points;
    for (int i = 0; i < corners; ++i) points.push_back({column(random), i % 2 == 0 ? 0 : bottom});
    return points;
}

// Pixel (x, y) is inside when the edges covering row y (upper end included, lower end not) at or
// left of column x add up to an odd count or a non-zero winding number.
bool inside(const std::vector<POINT>& points, int mode, int64_t x, int64_t y) {
    int winding = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        const POINT a = points[i];
        const POINT b = points[(i + 1) % points.size()];
        const bool down = a.y < b.y;
        const POINT upper = down ? a : b;
        const POINT lower = down ? b : a;
        if (a.y == b.y || y < upper.y || y >= lower.y) continue;
        // crossing column <= x, times the (positive) height of the edge
        const int64_t height = lower.y - upper.y;
        if (upper.x * height + (y - upper.y) * (lower.x - upper.x) <= x * height) {
            winding += down ? 1 : -1;
        }
    }
    return mode == WINDING ? winding != 0 : winding % 2 != 0;
}

std::vector<uint32_t> filled(const std::vector<POINT>& points, int mode, int width, int height) {
    Canvas canvas(width, height);
    const LOGPEN no_pen = {PS_NULL, {1, 0}, 0};
    const LOGBRUSH brush = {BS_SOLID, RGB(0, 0, 255), 0};
    Selected pen(canvas.dc(), CreatePenIndirect(&no_pen));
    Selected fill(canvas.dc(), CreateBrushIndirect(&brush));
    SetPolyFillMode(canvas.dc(), mode);
    EXPECT_TRUE(Polygon(canvas.dc(), points.data(), static_cast<int>(points.size())));
    return canvas.snapshot();
}

class PolygonRows : public ::testing::TestWithParam<int> {};

INSTANTIATE_TEST_SUITE_P(BothRules, PolygonRows, ::testing::Values(ALTERNATE, WINDING));

TEST_P(PolygonRows, WaveformFillsTheSamePixelsBothWaysAsItsWindingNumberSays) {
    constexpr int kWidth = 90;
    constexpr int kHeight = 60;
    const std::vector<POINT> points = waveform(300, kWidth, kHeight - 1, 7);
    const auto both =
        testsupport::both_ways([&] { return filled(points, GetParam(), kWidth, kHeight); });
    int inside_count = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const size_t i = static_cast<size_t>(y) * kWidth + x;
            const uint32_t expected = inside(points, GetParam(), x, y) ? kBrush : 0;
            ASSERT_EQ(both.fast[i], expected) << x << "," << y;
            ASSERT_EQ(both.reference[i], expected) << x << "," << y;
            inside_count += expected == kBrush ? 1 : 0;
        }
    }
    EXPECT_GT(inside_count, kWidth * kHeight / 10);
    EXPECT_LT(inside_count, kWidth * kHeight);
}

// Twenty thousand edges over a thousand rows, far wider than the bitmap; sampled rows checked.
TEST_P(PolygonRows, ManyThousandEdgesCrossingEveryRowStillFill) {
    constexpr int kWidth = 48;
    constexpr int kHeight = 1000;
    std::vector<POINT> points;
    for (int i = 0; i < 20000; ++i) points.push_back({2 * i - 20000, i % 2 == 0 ? 0 : kHeight - 1});
    const std::vector<uint32_t> pixels = filled(points, GetParam(), kWidth, kHeight);
    for (int y : {0, 1, 499, 998}) {
        for (int x = 0; x < kWidth; ++x) {
            const uint32_t expected = inside(points, GetParam(), x, y) ? kBrush : 0;
            ASSERT_EQ(pixels[static_cast<size_t>(y) * kWidth + x], expected) << x << "," << y;
        }
    }
}

struct CountingLess {
    size_t* comparisons;
    bool operator()(int a, int b) const {
        ++*comparisons;
        return a < b;
    }
};

TEST(NearlySorted, ReversedInputTakesNLogNComparisons) {
    std::vector<int> items(20000);
    std::iota(items.rbegin(), items.rend(), 0);
    size_t comparisons = 0;
    host::gdi::sort_nearly_sorted(items, CountingLess{&comparisons});
    EXPECT_TRUE(std::is_sorted(items.begin(), items.end()));
    // n log2 n is about 286 000; insertion alone would take 200 million.
    EXPECT_LT(comparisons, 2'000'000u);
}

TEST(NearlySorted, FewPlacesOutOfOrderTakeLinearComparisons) {
    std::vector<int> items(20000);
    std::iota(items.begin(), items.end(), 0);
    for (size_t i = 100; i + 1 < items.size(); i += 1000) std::swap(items[i], items[i + 1]);
    std::vector<int> expected = items;
    std::sort(expected.begin(), expected.end());
    size_t comparisons = 0;
    host::gdi::sort_nearly_sorted(items, CountingLess{&comparisons});
    EXPECT_EQ(items, expected);
    EXPECT_LT(comparisons, 2 * items.size());
}

TEST(NearlySorted, RandomInputIsSorted) {
    std::mt19937 random(3);
    for (size_t n : {0u, 1u, 2u, 17u, 500u, 5000u}) {
        std::vector<int> items(n);
        for (int& v : items) v = static_cast<int>(random() % 100);
        std::vector<int> expected = items;
        std::sort(expected.begin(), expected.end());
        size_t comparisons = 0;
        host::gdi::sort_nearly_sorted(items, CountingLess{&comparisons});
        EXPECT_EQ(items, expected) << n;
    }
}

}  // namespace

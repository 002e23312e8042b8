// Shapes drawn through the runtime give the same pixels on our layer's fast and reference paths.
#include <random>

#include "tests/runtime/image/graph_fixture.h"

namespace imagetest {
namespace {

using ShapePaths = GraphFixture;

TEST_F(ShapePaths, RandomShapesGiveTheSamePixelsFastAndReference) {
    // The lambda is run once on the fast path and once on the reference path, and the two returned
    // pixel vectors are compared.
    const auto results = testsupport::both_ways([] {
        // The generator is seeded inside the lambda, so both runs draw the identical sequence of
        // 200 shapes. A generator shared across the runs would continue its sequence and give the
        // runs different shapes.
        std::mt19937 random(11);
        // Values from -50 to 350 fall outside the 300 x 200 image on every side, so clipping is
        // exercised on both paths.
        auto c = [&] { return std::uniform_int_distribution<int>(-50, 350)(random); };
        PIMAGE img = newimage(300, 200);
        fillwith(img, coordinateword);
        for (int i = 0; i < 200; ++i) {
            setpencolor(random() | 0xFF000000u, img);
            setpenstyle(PS_SOLID, 0, 1 + static_cast<int>(random() % 4), img);
            setbrushstyle(static_cast<int>(random() % 8), random(), img);
            POINT p[6];
            // The six points are drawn from the generator on every iteration, whichever case is
            // chosen.
            for (POINT& q : p) q = {c(), c()};
            switch (random() % 7) {
                case 0:
                    drawline(c(), c(), c(), c(), img);
                    break;
                case 1:
                    fillrect(c(), c(), c(), c(), img);
                    break;
                case 2:
                    solidellipse(c(), c(), c(), c(), img);
                    break;
                case 3:
                    // Dividing by 4 gives radii from -12 to 87, so zero and negative radii are
                    // passed too.
                    solidpie(c(), c(), c(), c(), c() / 4, c() / 4, img);
                    break;
                case 4:
                    solidpolygon(p, 6, random() % 2 == 0, img);
                    break;
                case 5:
                    drawpolyline(p, 6, img);
                    break;
                default:
                    floodfill(c(), c(), random(), img);
                    break;
            }
        }
        std::vector<uint32_t> pixels = pixelsof(img);
        freeimage(img);
        return pixels;
    });
    EXPECT_EQ(results.fast, results.reference);
}

}  // namespace
}  // namespace imagetest

// Block and stretched copies: where they land, what BitBlt's clipping leaves, and that the
// direct SRCCOPY path gives the same pixels as GDI.
#include <random>

#include "runtime/image/block_copy.h"
#include "tests/runtime/image/graph_fixture.h"

namespace imagetest {
namespace {

using Blit = GraphFixture;

TEST_F(Blit, WholeImageLandsAtItsPosition) {
    for (bool fast : kFastSettings) {
        const testsupport::ScopedFastPaths fast_paths(fast);
        PIMAGE src = newimage(7, 5);
        fillwith(src, coordinateword);
        PIMAGE dst = newimage(20, 20);
        // SRCCOPY keeps the whole word, top byte included, so no mask is applied, unlike the
        // blend.
        src->putimage(dst, 3, 4, SRCCOPY);
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 20; ++x) {
                // The 7x5 source at (3,4) covers x from 3 to 9 and y from 4 to 8.
                const bool inside = x >= 3 && x < 10 && y >= 4 && y < 9;
                EXPECT_EQ(at(dst, x, y), inside ? coordinateword(x - 3, y - 4) : 0u)
                    << x << "," << y << (fast ? " fast" : " reference");
            }
        }
        freeimage(src);
        freeimage(dst);
    }
}

TEST_F(Blit, BlockFormCopiesFromTheSourceOrigin) {
    PIMAGE src = newimage(30, 30);
    fillwith(src, coordinateword);
    PIMAGE dst = newimage(30, 30);
    // The arguments are position (1,2), size 4x3 and source corner (10,20). The last pixel, (4,4),
    // comes from (13,22). One step right or down lies outside the block.
    src->putimage(dst, 1, 2, 4, 3, 10, 20, SRCCOPY);
    EXPECT_EQ(at(dst, 1, 2), coordinateword(10, 20));
    EXPECT_EQ(at(dst, 4, 4), coordinateword(13, 22));
    EXPECT_EQ(at(dst, 5, 4), 0u);
    EXPECT_EQ(at(dst, 4, 5), 0u);
    freeimage(src);
    freeimage(dst);
}

TEST_F(Blit, OtherRasterOperationsGoThroughGdi) {
    PIMAGE src = newimage(4, 4);
    PIMAGE dst = newimage(4, 4);
    fillwith(src, [](int, int) { return 0x00F0F0F0u; });
    fillwith(dst, [](int, int) { return 0x000F0FFFu; });
    src->putimage(dst, 0, 0, SRCINVERT);
    // SRCINVERT is XOR: F0 ^ 0F = FF for the top two colour bytes, and F0 ^ FF = 0F for the
    // lowest, which gives 0xFFFF0F.
    EXPECT_EQ(at(dst, 2, 2), 0x00FFFF0Fu);
    freeimage(src);
    freeimage(dst);
}

// Random blocks, partly outside either image, with viewports on both sides: the direct path
// must leave exactly what BitBlt leaves.
TEST_F(Blit, DirectCopyMatchesGdiOnRandomBlocks) {
    std::mt19937 random(20100916);
    auto pick = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    for (int round = 0; round < 300; ++round) {
        const int sw = pick(1, 40), sh = pick(1, 40), dw = pick(1, 40), dh = pick(1, 40);
        const int x = pick(-20, 45), y = pick(-20, 45), w = pick(-2, 45), h = pick(-2, 45);
        const int sx = pick(-20, 45), sy = pick(-20, 45);
        // The destination viewport has a random origin and clipping turned on or off. The source
        // viewport always clips.
        const int dst_left = pick(0, 10), dst_top = pick(0, 10), clip = pick(0, 1);
        const int src_left = pick(0, 5), src_top = pick(0, 5);
        // Both images are created inside the lambda, so the fast and reference runs each start
        // from the same fresh pixels.
        const auto results = testsupport::both_ways([&] {
            PIMAGE src = newimage(sw, sh);
            PIMAGE dst = newimage(dw, dh);
            fillwith(src, coordinateword);
            fillwith(dst, [](int x, int y) { return 0x00777777u + x + y; });
            // The right and bottom edges are dw - 3 and dh - 2 and may fall below the left and
            // top, so viewports of no width also come up.
            setviewrect(dst_left, dst_top, dw - 3, dh - 2, clip, dst);
            setviewrect(src_left, src_top, sw, sh, 1, src);
            src->putimage(dst, x, y, w, h, sx, sy, SRCCOPY);
            std::vector<uint32_t> pixels = pixelsof(dst);
            freeimage(src);
            freeimage(dst);
            return pixels;
        });
        ASSERT_EQ(results.fast, results.reference)
            << "round " << round << ": " << sw << "x" << sh << " onto " << dw << "x" << dh
            << " block " << x << "," << y << " " << w << "x" << h << " from " << sx << "," << sy;
    }
}

// The direct path takes only blocks that need no clipping; BitBlt gets the rest.
TEST_F(Blit, DirectCopyTakesOnlyBlocksInsideEverything) {
    const testsupport::ScopedFastPaths fast(true);
    PIMAGE src = newimage(20, 20);
    PIMAGE dst = newimage(30, 30);
    // The clipping viewport spans 5 to 25 on both axes, so block coordinates are logical and a
    // 20-wide block from 0 exactly fills it.
    setviewrect(5, 5, 25, 25, 1, dst);
    struct Case {
        int x, y, w, h, sx, sy;
        bool direct;
    };
    // The blocks that go to BitBlt are those one row or column past the viewport, those starting
    // left of it, those reading past or before the source, and those of zero or negative width.
    // The width-0 shortcut for the whole source does not count as direct.
    const Case cases[] = {
        {0, 0, 20, 20, 0, 0, true},   {0, 0, 20, 21, 0, 0, false}, {1, 0, 20, 20, 0, 0, false},
        {-1, 0, 5, 5, 0, 0, false},   {0, 0, 5, 5, 16, 0, false},  {0, 0, 5, 5, -1, 0, false},
        {10, 10, 5, 5, 15, 15, true}, {0, 0, 0, 5, 0, 0, false},   {0, 0, -5, 5, 0, 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(copyblockdirectly(*dst, c.x, c.y, c.w, c.h, *src, c.sx, c.sy), c.direct)
            << c.x << "," << c.y << " " << c.w << "x" << c.h << " from " << c.sx << "," << c.sy;
    }
    // Source and destination are the same image, so even a block inside both goes to BitBlt.
    EXPECT_FALSE(copyblockdirectly(*src, 0, 0, 5, 5, *src, 1, 1));
    setviewrect(0, 0, 30, 30, 0, dst);
    // With the viewport covering the whole image and no clipping, a block ending exactly at 30 is
    // direct.
    EXPECT_TRUE(copyblockdirectly(*dst, 10, 10, 20, 20, *src, 0, 0));
    {
        const testsupport::ScopedFastPaths reference(false);
        // With fast paths off, no block is copied directly.
        EXPECT_FALSE(copyblockdirectly(*dst, 0, 0, 5, 5, *src, 0, 0));
    }
    freeimage(src);
    freeimage(dst);
}

TEST_F(Blit, CopyWithinOneImageOverlapsAsGdiDoes) {
    expectsamebothways(20, 20, [](PIMAGE img) {
        img->putimage(img, 2, 3, 15, 15, 0, 0, SRCCOPY);
        // The destination (16,17) takes source (14,14) as the image held it before the copy, even
        // though the two blocks overlap.
        EXPECT_EQ(at(img, 16, 17), coordinateword(14, 14));
    });
}

TEST_F(Blit, StretchedCopyRepeatsNearestPixels) {
    PIMAGE src = newimage(2, 2);
    fillwith(src, coordinateword);
    PIMAGE dst = newimage(8, 8);
    // A 2x2 source stretched into 4x4 at (2,2) repeats each source pixel over a 2x2 square, which
    // is (x - 2) / 2 in the check.
    src->putimage(dst, 2, 2, 4, 4, 0, 0, 2, 2, SRCCOPY);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool inside = x >= 2 && x < 6 && y >= 2 && y < 6;
            EXPECT_EQ(at(dst, x, y), inside ? coordinateword((x - 2) / 2, (y - 2) / 2) : 0u)
                << x << "," << y;
        }
    }
    PIMAGE other = newimage(8, 8);
    // The free form takes the destination first. Here the scale is 4, so (7,0) maps to source
    // (1,0).
    putimage(other, 0, 0, 8, 8, src, 0, 0, 2, 2, SRCCOPY);
    EXPECT_EQ(at(other, 7, 0), coordinateword(1, 0));
    EXPECT_EQ(at(other, 0, 7), coordinateword(0, 1));
    freeimage(src);
    freeimage(dst);
    freeimage(other);
}

TEST_F(Blit, FreeFormDrawsOnTheCurrentTargetAndLowersTheMarkOnce) {
    PIMAGE src = newimage(3, 3);
    fillwith(src, coordinateword);
    PIMAGE target = newimage(10, 10);
    setdrawtarget(target);
    // The free form draws on the target set above, not on page(0). The 3x3 source at (5,6) ends at
    // (7,8).
    putimage(5, 6, src, SRCCOPY);
    EXPECT_EQ(mark(), 254);
    EXPECT_EQ(at(target, 7, 8), coordinateword(2, 2));
    EXPECT_EQ(at(page(0), 7, 8), 0u);
    putimage(0, 0, nullptr, SRCCOPY);
    // A call with a null source still lowers the mark by one, unlike the blend's failing calls.
    EXPECT_EQ(mark(), 253);
    // Resetting the draw target keeps the freed target image from staying current.
    setdrawtarget(nullptr);
    freeimage(src);
    freeimage(target);
}

}  // namespace
}  // namespace imagetest

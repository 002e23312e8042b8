// GDI from several threads at once: each thread makes, draws with and deletes its own objects
// while the others do the same, and always gets the pixels it would get alone.
#include <atomic>
#include <thread>

#include "tests/host/gdi/gdi_test_support.h"

namespace {

using gditest::Canvas;
using gditest::Selected;

// One round: a hatched fill and a wide circle on a fresh canvas, then a copy to a second one.
std::vector<uint32_t> draw_round(int thread) {
    Canvas canvas(64, 64);
    Canvas copy(64, 64);
    const LOGBRUSH brush = {BS_HATCHED, RGB(thread, 2, 3), HS_DIAGCROSS};
    Selected selected_brush(canvas.dc(), CreateBrushIndirect(&brush));
    Selected selected_pen(canvas.dc(), gditest::solid_pen(3, RGB(9, 8, thread)));
    SetViewportOrgEx(canvas.dc(), thread, thread, nullptr);
    BitBlt(canvas.dc(), 0, 0, 40, 40, nullptr, 0, 0, PATCOPY);
    Arc(canvas.dc(), 4, 4, 56, 56, 56, 30, 56, 30);
    BitBlt(copy.dc(), 0, 0, 64, 64, canvas.dc(), -thread, -thread, SRCCOPY);
    return copy.snapshot();
}

TEST(Concurrency, ThreadsDrawingTheirOwnObjectsGetTheirOwnPixels) {
    constexpr int kThreads = 3;
    constexpr int kRounds = 150;
    std::vector<std::vector<uint32_t>> alone;
    for (int t = 0; t < kThreads; ++t) alone.push_back(draw_round(t));
    std::atomic<int> mismatches{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &alone, &mismatches] {
            for (int round = 0; round < kRounds; ++round) {
                if (draw_round(t) != alone[static_cast<size_t>(t)]) ++mismatches;
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(mismatches.load(), 0);
    EXPECT_NE(alone[0], alone[1]);
}

}  // namespace

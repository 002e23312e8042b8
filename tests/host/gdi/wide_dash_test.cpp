// Dashed wide pens far wider than the bitmap: only the dashes next to the clip are laid out, and
// which dashes those are never changes the pixels inside the clip.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "host/gdi/line_stroke.h"
#include "tests/host/gdi/gdi_test_support.h"
#include "tests/support/pixel_compare.h"

namespace {

using gditest::Canvas;
using gditest::Selected;

constexpr uint32_t kPen = 0x00FF0000;  // RGB(255, 0, 0)
constexpr int64_t kFar = int64_t{1} << 27;

struct HugePen {
    host::gdi::Cap cap;
    int width;
};

class HugeDashedPen : public ::testing::TestWithParam<HugePen> {};

INSTANTIATE_TEST_SUITE_P(CapsAndWidths, HugeDashedPen,
                         ::testing::Values(HugePen{host::gdi::Cap::flat, 1 << 20},
                                           HugePen{host::gdi::Cap::flat, 1 << 28},
                                           HugePen{host::gdi::Cap::square, 1 << 28},
                                           HugePen{host::gdi::Cap::round, 1 << 28}));

// One-pixel dashes two apart on a line from far left to far right through a 64 x 64 bitmap.
TEST_P(HugeDashedPen, LaysOutOnlyTheDashesNearTheClip) {
    constexpr int kSide = 64;
    std::vector<uint32_t> pixels(kSide * kSide, 0);
    const host::gdi::Surface surface{pixels.data(), kSide, kSide, kSide};
    const host::gdi::PenPlotter plotter{surface, surface.bounds(), kPen};
    host::gdi::Pen pen;
    pen.width = GetParam().width;
    pen.cap = GetParam().cap;
    pen.dashes = {1, 2};
    const host::gdi::DashPattern dashes(pen.dashes);
    const size_t runs =
        host::gdi::draw_wide_segment({-kFar, 20}, {kFar, 40}, pen, dashes, 0.0, plotter);
    EXPECT_LT(runs, 200u);
    // Flat ends leave the pixels whose foot falls in a gap; caps this wide fill every gap.
    int blank = 0;
    for (uint32_t word : pixels) blank += word == 0 ? 1 : 0;
    if (GetParam().cap == host::gdi::Cap::flat) {
        // Gaps take two thirds of the line, and the slope puts the feet between whole numbers.
        EXPECT_GT(blank, kSide * kSide / 2);
        EXPECT_LT(blank, kSide * kSide * 4 / 5);
    } else {
        EXPECT_EQ(blank, 0);
    }
}

// The pixels of a 160-wide picture inside rect, rows from the top.
std::vector<uint32_t> within(const std::vector<uint32_t>& pixels, const RECT& rect) {
    std::vector<uint32_t> inside;
    for (int y = rect.top; y < rect.bottom; ++y) {
        const auto row = pixels.begin() + static_cast<ptrdiff_t>(y) * 160;
        inside.insert(inside.end(), row + rect.left, row + rect.right);
    }
    return inside;
}

// The same figure drawn whole and through clips of a few sizes gives the same pixels inside each
// clip, for long lines whose pens reach over many dash periods.
TEST(WideDashes, PixelsInsideAClipDoNotDependOnIt) {
    const DWORD caps[] = {PS_ENDCAP_FLAT, PS_ENDCAP_SQUARE, PS_ENDCAP_ROUND};
    const RECT clips[] = {{50, 40, 90, 70}, {0, 0, 8, 8}, {130, 5, 150, 150}};
    const POINT figure[] = {{-900, 30}, {400, 170}, {120, -700}, {60, 900}};
    const DWORD dashes[] = {3, 2, 1, 5};
    for (DWORD cap : caps) {
        for (int width : {7, 40, 300}) {
            const LOGBRUSH brush = {BS_SOLID, RGB(255, 0, 0), 0};
            auto draw = [&](const RECT* clip) {
                Canvas canvas(160, 160);
                Selected pen(canvas.dc(),
                             ExtCreatePen(PS_GEOMETRIC | PS_USERSTYLE | cap,
                                          static_cast<DWORD>(width), &brush, 4, dashes));
                if (clip != nullptr) {
                    HRGN region = CreateRectRgn(clip->left, clip->top, clip->right, clip->bottom);
                    SelectClipRgn(canvas.dc(), region);
                    DeleteObject(region);
                }
                Polyline(canvas.dc(), figure, 4);
                return canvas.snapshot();
            };
            const std::vector<uint32_t> whole = draw(nullptr);
            for (const RECT& clip : clips) {
                const std::vector<uint32_t> inside = within(draw(&clip), clip);
                const std::string name = "dashes_cap" + std::to_string(cap) + "_width" +
                                         std::to_string(width) + "_clip" +
                                         std::to_string(clip.left) + "_" + std::to_string(clip.top);
                EXPECT_TRUE(testsupport::same_pixels(within(whole, clip), inside,
                                                     clip.right - clip.left, name));
                const auto drawn = std::count(inside.begin(), inside.end(), kPen);
                if (width == 300) {
                    EXPECT_GT(drawn, 0) << "cap " << cap << " clip " << clip.left;
                }
            }
        }
    }
}

// A program's dashed line with a pen wider than any coordinate, through the public calls.
TEST(WideDashes, HugePenThroughTheBitmapDrawsItsDashes) {
    Canvas canvas(64, 64);
    const LOGBRUSH brush = {BS_SOLID, RGB(255, 0, 0), 0};
    const DWORD dashes[] = {1, 2};
    Selected pen(canvas.dc(), ExtCreatePen(PS_GEOMETRIC | PS_USERSTYLE | PS_ENDCAP_FLAT, 1u << 28,
                                           &brush, 2, dashes));
    ASSERT_TRUE(MoveToEx(canvas.dc(), -(1 << 27), 32, nullptr));
    ASSERT_TRUE(LineTo(canvas.dc(), 1 << 27, 32));
    // Column x lies x + 2^27 along the line: in a gap when that is 2 past a multiple of 3.
    for (int y : {0, 31, 63}) {
        for (int x = 0; x < 64; ++x) {
            const bool on = (x + (int64_t{1} << 27)) % 3 != 2;
            EXPECT_EQ(canvas.at(x, y) == kPen, on) << x << "," << y;
        }
    }
}

}  // namespace

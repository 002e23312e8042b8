// The rows a line's extent reports hold all of its ink, for any string, size, style and
// alignment: clearing the measured box before drawing leaves nothing of the old text.
#include "tests/host/gdi/text/text_test_support.h"

namespace texttest {
namespace {

using gditest::Canvas;

const wchar_t* const kStrings[] = {
    L"Wg|yj", L"Hello, World 123", L"[_]", L"\u00C5\u00C9\u00D1 \u00E7\u00FE", L"\u5206\u6570: 120",
};
const int kHeights[] = {0, 8, 10, 13, 16, 17, 20, 24, 30, 48, 64, 100};
const wchar_t* const kFaces[] = {L"DejaVu Sans", L"DejaVu Serif", L"Liberation Sans"};

struct Style {
    int weight;
    bool italic;
};
const Style kStyles[] = {{FW_NORMAL, false}, {FW_BOLD, false}, {FW_NORMAL, true}};

TEST(InkBox, EveryRowOfInkLiesWithinTheMeasuredHeight) {
    Canvas canvas(900, 300);
    const int x = 40;
    const int y = 90;
    for (const wchar_t* face : kFaces) {
        for (int height : kHeights) {
            for (const Style& style : kStyles) {
                for (const wchar_t* text : kStrings) {
                    const LOGFONTW font = describe_font(height, face, style.weight, style.italic);
                    draw_plain(canvas, font, text, x, y);
                    FontScope scope(canvas.dc(), font);
                    const SIZE extent = extent_of(canvas.dc(), text);
                    const InkBox ink = ink_of(canvas, 0);
                    SCOPED_TRACE(testing::Message()
                                 << "face " << static_cast<char>(face[0])
                                 << static_cast<char>(face[7]) << " height " << height << " weight "
                                 << style.weight << " italic " << style.italic << " text "
                                 << static_cast<int>(text[0]));
                    ASSERT_FALSE(ink.empty());
                    EXPECT_GE(ink.top, y);
                    EXPECT_LE(ink.bottom, y + extent.cy);
                }
            }
        }
    }
}

TEST(InkBox, TheInkStillReachesBothEndsOfTheCell) {
    // Cutting at the cell must not eat the line: a bar and a descender span nearly all of it.
    Canvas canvas(400, 200);
    for (int height : kHeights) {
        const LOGFONTW font = describe_font(height, L"DejaVu Sans");
        draw_plain(canvas, font, L"\u00C9|gj", 10, 20);
        FontScope scope(canvas.dc(), font);
        const int cell = extent_of(canvas.dc(), L"\u00C9|gj").cy;
        const InkBox ink = ink_of(canvas, 0);
        SCOPED_TRACE(testing::Message() << "height " << height);
        EXPECT_LE(ink.top, 20 + cell / 10);
        EXPECT_GE(ink.bottom, 20 + cell - 1);
    }
}

TEST(InkBox, AnOpaqueLineCoversTheOldInkOfAnother) {
    // What a learner does: draw a score, then draw the next one opaque at the same place.
    Canvas canvas(300, 120);
    const LOGFONTW font = describe_font(0, L"DejaVu Sans");
    for (UINT align : {UINT{TA_TOP}, UINT{TA_BASELINE}, UINT{TA_BOTTOM}}) {
        SetTextAlign(canvas.dc(), align);
        draw_plain(canvas, font, L"Wg|yj", 20, 60);
        FontScope scope(canvas.dc(), font);
        SetBkMode(canvas.dc(), OPAQUE);
        SetBkColor(canvas.dc(), 0x00000000);
        SetTextColor(canvas.dc(), 0x00FFFFFF);
        ASSERT_TRUE(TextOutW(canvas.dc(), 20, 60, L"          ", 10));
        SCOPED_TRACE(testing::Message() << "align " << align);
        EXPECT_EQ(canvas.count(0), canvas.width() * canvas.height());
    }
}

}  // namespace
}  // namespace texttest

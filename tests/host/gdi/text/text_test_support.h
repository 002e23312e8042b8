// Shared pieces of the text tests: fonts selected for a scope and the box the ink covers.
#pragma once

#include <cstring>
#include <string>

#include "tests/host/gdi/gdi_test_support.h"

namespace texttest {

inline LOGFONTW describe_font(int height, const wchar_t* face, int weight = FW_NORMAL,
                              bool italic = false, bool underline = false) {
    LOGFONTW font = {};
    font.lfHeight = height;
    font.lfWeight = weight;
    font.lfItalic = italic;
    font.lfUnderline = underline;
    for (int i = 0; face[i] != 0 && i < LF_FACESIZE - 1; ++i) font.lfFaceName[i] = face[i];
    return font;
}

// Selects a new font made from description for the scope.
class FontScope : public gditest::Selected {
  public:
    FontScope(HDC dc, const LOGFONTW& description)
        : Selected(dc, CreateFontIndirectW(&description)) {}
};

// The smallest box holding every pixel that is not background; empty when there is none.
struct Ink {
    int left = 0, top = 0, right = 0, bottom = 0;
    int count = 0;
    bool empty() const { return count == 0; }
};

inline Ink ink_of(const gditest::Canvas& canvas, uint32_t background) {
    Ink ink;
    ink.left = canvas.width();
    ink.top = canvas.height();
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            if (canvas.at(x, y) == background) continue;
            ++ink.count;
            ink.left = std::min(ink.left, x);
            ink.top = std::min(ink.top, y);
            ink.right = std::max(ink.right, x + 1);
            ink.bottom = std::max(ink.bottom, y + 1);
        }
    }
    return ink;
}

inline SIZE extent_of(HDC dc, const std::wstring& text) {
    SIZE size = {-1, -1};
    EXPECT_TRUE(GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size));
    return size;
}

inline TEXTMETRICW metrics_of(HDC dc) {
    TEXTMETRICW metrics = {};
    EXPECT_TRUE(GetTextMetricsW(dc, &metrics));
    return metrics;
}

// Draws text on a cleared canvas with the given font, transparent, white.
inline void draw_plain(const gditest::Canvas& canvas, const LOGFONTW& font,
                       const std::wstring& text, int x, int y) {
    canvas.fill(0);
    FontScope scope(canvas.dc(), font);
    SetBkMode(canvas.dc(), TRANSPARENT);
    SetTextColor(canvas.dc(), 0x00FFFFFF);
    ASSERT_TRUE(TextOutW(canvas.dc(), x, y, text.c_str(), static_cast<int>(text.size())));
}

}  // namespace texttest

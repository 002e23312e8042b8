// Shared pieces of the text tests: fonts selected for a scope and the box the ink covers.
#pragma once

#include <cstring>
#include <string>

#include "tests/host/gdi/gdi_test_support.h"
#include "tests/support/ink_box.h"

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

using testsupport::InkBox;

inline InkBox ink_of(const gditest::Canvas& canvas, uint32_t background) {
    return testsupport::ink_box(canvas.snapshot(), canvas.width(), background);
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

// The text calls of GDI: alignment, TextOutW, extents and metrics, all under the GDI lock and
// then the text lock.
#include <algorithm>
#include <climits>

#include "host/gdi/colour.h"
#include "host/gdi/dc_access.h"
#include "host/gdi/gdi_api.h"
#include "host/gdi/text/line_cache.h"
#include "host/gdi/text/text_render.h"
#include FT_TRUETYPE_TABLES_H
#include "host/kernel/kernel_api.h"

namespace {

using namespace host::gdi;
using namespace host::gdi::text;

constexpr UINT kHorizontalAlign = TA_LEFT | TA_RIGHT | TA_CENTER;
constexpr UINT kVerticalAlign = TA_TOP | TA_BOTTOM | TA_BASELINE;

bool valid_text(LPCWSTR text, int count) {
    if (count < 0 || (text == nullptr && count > 0)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    return true;
}

// A font description resolved; null with the last error set when no installed font can be
// opened. The text lock held.
ResolvedFont* usable_font(const LOGFONTW& description) {
    trim_text_caches();
    ResolvedFont* font = resolve_font(description);
    if (font == nullptr) SetLastError(ERROR_INVALID_PARAMETER);
    return font;
}

// Where the line starts and where its baseline lies for the reference point (x, y).
void place(UINT align, const ResolvedFont& font, int width, int64_t x, int64_t y, int64_t* left,
           int64_t* baseline) {
    switch (align & kHorizontalAlign) {
        case TA_CENTER:
            *left = x - width / 2;
            break;
        case TA_RIGHT:
            *left = x - width;
            break;
        default:
            *left = x;
    }
    switch (align & kVerticalAlign) {
        case TA_BASELINE:
            *baseline = y;
            break;
        case TA_BOTTOM:
            *baseline = y - font.descent;
            break;
        default:
            *baseline = y + font.ascent;
    }
}

// A line that starts at x and runs right is needed only as far as the visible box, and a glyph
// some ems further cannot reach back into it; lines placed by their width are needed whole.
ShapeNeeds needs_to_draw(UINT align, const ResolvedFont& font, int64_t x, const Box& visible) {
    constexpr int64_t kFurthestReachInEms = 4;
    ShapeNeeds needs;
    if ((align & kHorizontalAlign) == TA_LEFT) {
        needs.reach = (visible.right - x) * 64 + kFurthestReachInEms * font.ppem;
    }
    return needs;
}

// The face's own average width where it records one, half the em otherwise.
LONG average_width(const ResolvedFont& font) {
    const FT_Face face = font.primary->face;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    const int64_t width =
        os2 != nullptr ? FT_MulFix(os2->xAvgCharWidth, face->size->metrics.x_scale) : font.ppem / 2;
    return static_cast<LONG>((width + 32) >> 6);
}

// The font of a context, copied under the GDI lock so that measuring does not hold it.
bool font_of(HDC dc, LOGFONTW* description) {
    std::lock_guard lock(gdi_mutex());
    DeviceContext* context = find_dc(dc);
    if (context == nullptr) return false;
    *description = context->font->description;
    return true;
}

}  // namespace

UINT WINAPI SetTextAlign(HDC dc, UINT align) {
    std::lock_guard lock(gdi_mutex());
    DeviceContext* context = find_dc(dc);
    if (context == nullptr) return GDI_ERROR;
    const UINT previous = context->text_align;
    context->text_align = align;
    return previous;
}

UINT WINAPI GetTextAlign(HDC dc) {
    std::lock_guard lock(gdi_mutex());
    DeviceContext* context = find_dc(dc);
    return context != nullptr ? context->text_align : GDI_ERROR;
}

BOOL WINAPI TextOutW(HDC dc, int x, int y, LPCWSTR text, int count) {
    if (!valid_text(text, count)) return FALSE;
    DcAccess access(dc);
    if (!access.ok()) return FALSE;
    const DeviceContext& context = access.dst();
    std::lock_guard lock(text_mutex());
    ResolvedFont* font = usable_font(context.font->description);
    if (font == nullptr) return FALSE;
    const int64_t device_x = int64_t{x} + context.origin.x;
    const Box visible = intersect(access.dst_clip(), access.dst_surface().bounds());
    const ShapedLine& line =
        shaped_line(*font, text, static_cast<size_t>(count),
                    needs_to_draw(context.text_align, *font, device_x, visible));
    int64_t left = 0;
    int64_t baseline = 0;
    place(context.text_align, *font, line.width(), device_x, int64_t{y} + context.origin.y, &left,
          &baseline);
    const TextPaint paint = {pixel_of(context.text_color), pixel_of(context.background_color),
                             context.background_mode == OPAQUE};
    draw_line(access.dst_surface(), access.dst_clip(), *font, line, left, baseline, paint);
    return TRUE;
}

BOOL WINAPI GetTextExtentPoint32W(HDC dc, LPCWSTR text, int count, LPSIZE size) {
    if (!valid_text(text, count) || size == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    LOGFONTW description;
    if (!font_of(dc, &description)) return FALSE;
    std::lock_guard lock(text_mutex());
    ResolvedFont* font = usable_font(description);
    if (font == nullptr) return FALSE;
    const ShapedLine& line =
        shaped_line(*font, text, static_cast<size_t>(count), ShapeNeeds{INT64_MAX, false});
    size->cx = static_cast<LONG>(std::min<int64_t>(line.width(), INT_MAX));
    size->cy = font->height();
    return TRUE;
}

BOOL WINAPI GetTextMetricsW(HDC dc, LPTEXTMETRICW metrics) {
    if (metrics == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    LOGFONTW description;
    if (!font_of(dc, &description)) return FALSE;
    std::lock_guard lock(text_mutex());
    ResolvedFont* font = usable_font(description);
    if (font == nullptr) return FALSE;
    const FT_Face face = font->primary->face;
    *metrics = {};
    metrics->tmHeight = font->height();
    metrics->tmAscent = font->ascent;
    metrics->tmDescent = font->descent;
    metrics->tmInternalLeading = std::max(0, font->height() - static_cast<int>(font->ppem >> 6));
    metrics->tmMaxCharWidth = static_cast<LONG>(
        (FT_MulFix(face->max_advance_width, face->size->metrics.x_scale) + 32) >> 6);
    metrics->tmAveCharWidth = average_width(*font);
    metrics->tmWeight = font->bold ? FW_BOLD : FW_NORMAL;
    metrics->tmItalic = font->italic;
    metrics->tmUnderlined = font->underline;
    metrics->tmStruckOut = font->strikeout;
    metrics->tmFirstChar = 0x20;
    metrics->tmLastChar = 0xFFFD;
    metrics->tmDefaultChar = 0xFFFD;
    metrics->tmBreakChar = 0x20;
    metrics->tmCharSet = DEFAULT_CHARSET;
    return TRUE;
}

// CreatePenIndirect and ExtCreatePen: pens resolved, once, into what the arc rasteriser needs.
#include <cstdint>
#include <vector>

#include "host/gdi/colour.h"
#include "host/gdi/device_context.h"
#include "host/gdi/gdi_api.h"
#include "host/kernel/kernel_api.h"

namespace {

using host::gdi::Cap;
using host::gdi::Pen;

constexpr DWORD kMaxUserStyleEntries = 16;

// The platform's patterns for one-pixel (cosmetic) pens, in pixels.
std::vector<uint32_t> cosmetic_dashes(DWORD style) {
    switch (style) {
        case PS_DASH:
            return {18, 6};
        case PS_DOT:
            return {3, 3};
        case PS_DASHDOT:
            return {9, 6, 3, 6};
        case PS_DASHDOTDOT:
            return {9, 3, 3, 3, 3, 3};
        case PS_ALTERNATE:
            return {1, 1};
        default:
            return {};
    }
}

// Geometric pens scale their patterns with the width.
std::vector<uint32_t> geometric_dashes(DWORD style, uint32_t width) {
    const uint32_t dash = width <= UINT32_MAX / 3 ? 3 * width : UINT32_MAX;
    switch (style) {
        case PS_DASH:
            return {dash, width};
        case PS_DOT:
            return {width, width};
        case PS_DASHDOT:
            return {dash, width, width, width};
        case PS_DASHDOTDOT:
            return {dash, width, width, width, width, width};
        default:
            return {};
    }
}

// A user style alternates on and off; an odd count runs twice round before it repeats.
std::vector<uint32_t> user_dashes(DWORD count, const DWORD* entries) {
    std::vector<uint32_t> dashes(entries, entries + count);
    if (count % 2 == 1) dashes.insert(dashes.end(), entries, entries + count);
    return dashes;
}

bool user_style_is_valid(DWORD count, const DWORD* entries) {
    if (count == 0 || count > kMaxUserStyleEntries || entries == nullptr) return false;
    for (DWORD i = 0; i < count; ++i) {
        if (entries[i] != 0) return true;
    }
    return false;
}

Cap cap_of(DWORD style) {
    switch (style & PS_ENDCAP_MASK) {
        case PS_ENDCAP_SQUARE:
            return Cap::square;
        case PS_ENDCAP_FLAT:
            return Cap::flat;
        default:
            return Cap::round;
    }
}

bool ext_style_bits_are_valid(DWORD style) {
    const DWORD known = PS_STYLE_MASK | PS_ENDCAP_MASK | PS_JOIN_MASK | PS_TYPE_MASK;
    const DWORD type = style & PS_TYPE_MASK;
    const DWORD cap = style & PS_ENDCAP_MASK;
    const DWORD join = style & PS_JOIN_MASK;
    return (style & ~known) == 0 && (style & PS_STYLE_MASK) <= PS_ALTERNATE &&
           (type == PS_COSMETIC || type == PS_GEOMETRIC) && cap <= PS_ENDCAP_FLAT &&
           join <= PS_JOIN_MITER;
}

HPEN handle_of_pen(Pen* pen) {
    return host::gdi::handle_of<HPEN>(pen);
}

HPEN refuse() {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
}

}  // namespace

// Styles PS_SOLID to PS_INSIDEFRAME. As on the platform, a width above one draws the dashed
// styles solid, and widths below one are one pixel.
HPEN WINAPI CreatePenIndirect(const LOGPEN* description) {
    if (description == nullptr || description->lopnStyle > PS_INSIDEFRAME) return refuse();
    const DWORD style = description->lopnStyle;
    auto* pen = new Pen;
    pen->width = description->lopnWidth.x > 1 ? description->lopnWidth.x : 1;
    pen->pixel = host::gdi::pixel_of(description->lopnColor);
    pen->draws = style != PS_NULL;
    pen->inside_frame = style == PS_INSIDEFRAME;
    if (pen->width == 1) pen->dashes = cosmetic_dashes(style);
    return handle_of_pen(pen);
}

// Cosmetic pens are one pixel wide; geometric pens have a width (0 is one pixel), an end cap and
// patterns in pixels scaled by the width. The brush must be solid (or hollow: nothing is drawn).
HPEN WINAPI ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* brush, DWORD style_count,
                         const DWORD* style_array) {
    if (brush == nullptr || !ext_style_bits_are_valid(style)) return refuse();
    if (brush->lbStyle != BS_SOLID && brush->lbStyle != BS_NULL) return refuse();
    const DWORD kind = style & PS_STYLE_MASK;
    const bool geometric = (style & PS_TYPE_MASK) == PS_GEOMETRIC;
    if (!geometric && width != 1) return refuse();
    if (geometric && kind == PS_ALTERNATE) return refuse();
    if (kind == PS_USERSTYLE ? !user_style_is_valid(style_count, style_array) : style_count != 0) {
        return refuse();
    }
    if (width > static_cast<DWORD>(INT32_MAX)) return refuse();
    auto* pen = new Pen;
    pen->width = width > 1 ? static_cast<int>(width) : 1;
    pen->pixel = host::gdi::pixel_of(brush->lbColor);
    pen->draws = kind != PS_NULL && brush->lbStyle == BS_SOLID;
    pen->inside_frame = kind == PS_INSIDEFRAME;
    pen->cap = geometric ? cap_of(style) : Cap::round;
    if (kind == PS_USERSTYLE) {
        pen->dashes = user_dashes(style_count, style_array);
    } else if (geometric) {
        pen->dashes = geometric_dashes(kind, static_cast<uint32_t>(pen->width));
    } else {
        pen->dashes = cosmetic_dashes(kind);
    }
    return handle_of_pen(pen);
}

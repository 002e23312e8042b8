// CreateBrushIndirect: solid, hatched and hollow brushes.
#include "host/gdi/colour.h"
#include "host/gdi/gdi_objects.h"
#include "host/gdi/gdi_api.h"
#include "host/kernel/kernel_api.h"

using host::gdi::Brush;
using host::gdi::BrushStyle;

// Checks the LOGBRUSH, then builds a Brush and returns its handle. Every rejection sets
// ERROR_INVALID_PARAMETER and returns null.
HBRUSH WINAPI CreateBrushIndirect(const LOGBRUSH* description) {
    if (description == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    BrushStyle style;
    switch (description->lbStyle) {
        case BS_SOLID:
            style = BrushStyle::solid;
            break;
        case BS_HATCHED:
            style = BrushStyle::hatched;
            break;
        case BS_NULL:
            style = BrushStyle::hollow;
            break;
        default:
            SetLastError(ERROR_INVALID_PARAMETER);
            return nullptr;
    }
    // Only hatched brushes check lbHatch; the other styles ignore it.
    if (style == BrushStyle::hatched && description->lbHatch > HS_DIAGCROSS) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto* brush = new Brush;
    brush->style = style;
    // Only a hatched brush keeps lbHatch; solid and hollow brushes store 0.
    brush->hatch = style == BrushStyle::hatched ? static_cast<int>(description->lbHatch) : 0;
    // The COLORREF becomes a pixel word here, once, so the pattern can write it straight into
    // surfaces.
    brush->pixel = host::gdi::pixel_of(description->lbColor);
    return host::gdi::handle_of<HBRUSH>(brush);
}

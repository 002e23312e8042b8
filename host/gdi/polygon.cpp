// Polygon and its fill mode: the brush fills the inside, the pen outlines the closed figure.
#include "host/gdi/dc_access.h"
#include "host/gdi/device_points.h"
#include "host/gdi/gdi_api.h"
#include "host/gdi/polygon_fill.h"
#include "host/kernel/kernel_api.h"

using namespace host::gdi;

// Polygon turns the logical points into device points, fills the inside with the brush by the
// context's stored fill mode, then outlines the closed figure with the selected pen;
// SetPolyFillMode and GetPolyFillMode write and read that stored mode.
int WINAPI SetPolyFillMode(HDC dc, int mode) {
    DcAccess access(dc);
    if (!access.ok()) return 0;
    // Any mode other than these two leaves the stored mode as it was and returns 0, the same
    // result as a bad context.
    if (mode != ALTERNATE && mode != WINDING) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const int previous = access.dst().poly_fill_mode;
    access.dst().poly_fill_mode = mode;
    return previous;
}

int WINAPI GetPolyFillMode(HDC dc) {
    DcAccess access(dc);
    return access.ok() ? access.dst().poly_fill_mode : 0;
}

BOOL WINAPI Polygon(HDC dc, const POINT* points, int count) {
    DcAccess access(dc);
    if (!access.ok()) return FALSE;
    const DeviceContext& context = access.dst();
    const std::vector<DevicePoint> device = points != nullptr && count >= 2
                                                ? device_points(context, points, count)
                                                : std::vector<DevicePoint>{};
    // A null array, fewer than two points, or an empty result from device_points is refused.
    if (device.empty()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // The fill runs before the outline so the pen is painted over the brush; fill_polygon draws
    // nothing for two points, leaving only the stroked line.
    fill_polygon(device, context.poly_fill_mode,
                 SpanFiller(BrushPattern(context), access.dst_surface(), access.dst_clip()));
    const Pen& pen = *context.pen;
    LineStroke(pen, PenPlotter{access.dst_surface(), access.dst_clip(), pen.pixel})
        .figure(device, true);
    return TRUE;
}

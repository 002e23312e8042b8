// Arc: the selected pen along an ellipse, counterclockwise from the start ray to the end ray.
#include "host/gdi/arc_geometry.h"
#include "host/gdi/arc_rasterisers.h"
#include "host/gdi/dc_access.h"
#include "host/gdi/gdi_api.h"
#include "host/gdi/shape_limits.h"
#include "host/kernel/kernel_api.h"

BOOL WINAPI Arc(HDC dc, int left, int top, int right, int bottom, int x_start, int y_start,
                int x_end, int y_end) {
    using namespace host::gdi;
    DcAccess access(dc);
    if (!access.ok()) return FALSE;
    const DeviceContext& context = access.dst();
    // Logical coordinates become device coordinates by adding the context origin in 64 bits, so
    // int arguments near their limits cannot overflow the sums.
    const int64_t ox = context.origin.x;
    const int64_t oy = context.origin.y;
    const Box box = ordered_box(left + ox, top + oy, right + ox, bottom + oy);
    // An oversized box fails with ERROR_INVALID_PARAMETER before anything is drawn; an empty box
    // or a pen that does not draw still returns TRUE.
    if (box.width() > kLargestBoxSide || box.height() > kLargestBoxSide) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const Pen& pen = *context.pen;
    if (box.empty() || !pen.draws) return TRUE;
    const ArcGeometry arc =
        make_arc_geometry(box, x_start + ox, y_start + oy, x_end + ox, y_end + oy);
    const PenPlotter plotter{access.dst_surface(), access.dst_clip(), pen.pixel};
    // Pens of width 0 or 1 walk the one-pixel ring; wider pens use the band rasteriser.
    if (pen.width <= 1) {
        draw_thin_arc(arc, pen, plotter);
    } else {
        draw_wide_arc(arc, pen, plotter);
    }
    return TRUE;
}

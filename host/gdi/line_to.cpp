// MoveToEx, LineTo and Polyline: lines with the selected pen, leaving out their last pixel.
#include "host/gdi/dc_access.h"
#include "host/gdi/device_points.h"
#include "host/gdi/gdi_api.h"
#include "host/kernel/kernel_api.h"

namespace {

using namespace host::gdi;

// Sets the thread's last error before returning failure.
BOOL refuse() {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
}

}  // namespace

BOOL WINAPI MoveToEx(HDC dc, int x, int y, LPPOINT previous) {
    DcAccess access(dc);
    if (!access.ok()) return FALSE;
    DeviceContext& context = access.dst();
    // Positions are kept in logical coordinates and only converted to device ones when drawing.
    if (previous != nullptr) *previous = context.position;
    context.position = {x, y};
    return TRUE;
}

BOOL WINAPI LineTo(HDC dc, int x, int y) {
    DcAccess access(dc);
    if (!access.ok()) return FALSE;
    DeviceContext& context = access.dst();
    const auto from = device_point(context, context.position.x, context.position.y);
    const auto to = device_point(context, x, y);
    // A point that cannot be converted fails the call and leaves the current position unchanged.
    if (!from || !to) return refuse();
    const Pen& pen = *context.pen;
    const PenPlotter plotter{access.dst_surface(), access.dst_clip(), pen.pixel};
    // Each call gets a fresh LineStroke, so dashes restart at every LineTo.
    LineStroke(pen, plotter).segment(*from, *to);
    // The end point becomes the start of the next LineTo.
    context.position = {x, y};
    return TRUE;
}

BOOL WINAPI Polyline(HDC dc, const POINT* points, int count) {
    DcAccess access(dc);
    if (!access.ok()) return FALSE;
    // A polyline needs at least two points.
    if (points == nullptr || count < 2) return refuse();
    const DeviceContext& context = access.dst();
    const std::vector<DevicePoint> device = device_points(context, points, count);
    if (device.empty()) return refuse();
    const Pen& pen = *context.pen;
    const PenPlotter plotter{access.dst_surface(), access.dst_clip(), pen.pixel};
    // One open figure, so dashes run on from segment to segment. The current position is neither
    // read nor changed.
    LineStroke(pen, plotter).figure(device, false);
    return TRUE;
}

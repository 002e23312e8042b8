// SetPixelV and GetPixel: one pixel inside the clip, in logical coordinates.
#include "host/gdi/colour.h"
#include "host/gdi/dc_access.h"
#include "host/gdi/gdi_api.h"

using host::gdi::DcAccess;

BOOL WINAPI SetPixelV(HDC dc, int x, int y, COLORREF color) {
    DcAccess access(dc);
    if (!access.ok()) return FALSE;
    const POINT origin = access.dst().origin;
    const int64_t px = int64_t{x} + origin.x;
    const int64_t py = int64_t{y} + origin.y;
    if (!access.dst_clip().contains(px, py)) return FALSE;
    access.dst_surface().at(px, py) = host::gdi::pixel_of(color);
    return TRUE;
}

// As on the platform, a pixel outside the clip reads as CLR_INVALID and the colour carries no
// alpha.
COLORREF WINAPI GetPixel(HDC dc, int x, int y) {
    DcAccess access(dc);
    if (!access.ok()) return CLR_INVALID;
    const POINT origin = access.dst().origin;
    const int64_t px = int64_t{x} + origin.x;
    const int64_t py = int64_t{y} + origin.y;
    if (!access.dst_clip().contains(px, py)) return CLR_INVALID;
    return host::gdi::pixel_of(access.dst_surface().at(px, py)) & 0x00FFFFFFu;
}

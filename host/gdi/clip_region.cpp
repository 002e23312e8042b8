// Rectangular regions and the clip region of a device context.
#include "host/gdi/clip_region.h"

#include "host/gdi/dc_access.h"
#include "host/gdi/gdi_api.h"
#include "host/kernel/kernel_api.h"

namespace host::gdi {

// A region here is one box, so the result is never COMPLEXREGION.
int region_type(const Box& box) {
    return box.empty() ? NULLREGION : SIMPLEREGION;
}

int select_clip(DeviceContext& dc, const Region* region) {
    if (region == nullptr) {
        // A null region removes the clip, so drawing reaches the whole surface again.
        dc.clip.reset();
        return SIMPLEREGION;
    }
    // The box is copied by value, so the context's clip no longer depends on the region object.
    dc.clip = region->box;
    return region_type(region->box);
}

}  // namespace host::gdi

using namespace host::gdi;

HRGN WINAPI CreateRectRgn(int left, int top, int right, int bottom) {
    // The corners are ordered first: CreateRectRgn(10, 10, 0, 0) gives left 0, top 0, right 10,
    // bottom 10.
    return handle_of<HRGN>(new Region(ordered_box(left, top, right, bottom)));
}

int WINAPI SelectClipRgn(HDC dc, HRGN region) {
    std::lock_guard lock(gdi_mutex());
    DeviceContext* context = find_dc(dc);
    if (context == nullptr) return RGN_ERROR;
    const Region* copied = nullptr;
    if (region != nullptr) {
        copied = find_object_of<Region>(region);
        // A handle that is not a live region fails with ERROR_INVALID_HANDLE and leaves the clip
        // as it was; only a null handle clears it.
        if (copied == nullptr) {
            SetLastError(ERROR_INVALID_HANDLE);
            return RGN_ERROR;
        }
    }
    return select_clip(*context, copied);
}

// The clip region met with the surface, in logical coordinates.
int WINAPI GetClipBox(HDC dc, LPRECT rect) {
    // DcAccess holds the GDI lock and any window surface lock until the function returns; when it
    // fails, the last error is already set.
    DcAccess access(dc);
    if (!access.ok()) return RGN_ERROR;
    if (rect == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return RGN_ERROR;
    }
    const DeviceContext& context = access.dst();
    const Box visible = access.dst_clip();
    if (visible.empty()) {
        *rect = {0, 0, 0, 0};
        return NULLREGION;
    }
    // Device coordinates turn back into logical ones by taking off the origin. With origin (5, 5),
    // a visible box [0, 100) x [0, 100) comes out as [-5, 95) x [-5, 95).
    const Box logical = visible.shifted(-context.origin.x, -context.origin.y);
    *rect = {static_cast<LONG>(logical.left), static_cast<LONG>(logical.top),
             static_cast<LONG>(logical.right), static_cast<LONG>(logical.bottom)};
    return SIMPLEREGION;
}

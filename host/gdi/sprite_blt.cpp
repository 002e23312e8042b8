// AlphaBlend and TransparentBlt: the platform's refusals, then the calls resolved to device
// coordinates and handed to the fast path or to the reference.
#include "host/gdi/colour.h"
#include "host/gdi/dc_access.h"
#include "host/gdi/gdi_api.h"
#include "host/gdi/sprite_request.h"
#include "host/kernel/kernel_api.h"
#include "host/pixels/fast_paths.h"

namespace {

using namespace host::gdi;

struct Rectangles {
    int x, y, width, height;
    int src_x, src_y, src_width, src_height;
};

BOOL refuse(DWORD error) {
    SetLastError(error);
    return FALSE;
}

bool overlap(const Box& a, const Box& b) {
    return !intersect(a, b).empty();
}

bool within(const Box& inner, const Box& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// Checks what both calls refuse, then fills the request. FALSE or TRUE when the call ends here,
// -1 when there is something to draw.
int prepare(const Rectangles& r, const DcAccess& access, SpriteRequest& request) {
    if (r.width < 0 || r.height < 0 || r.src_width < 0 || r.src_height < 0)
        return refuse(ERROR_INVALID_PARAMETER);
    const POINT origin = access.dst().origin;
    const POINT src_origin = access.src()->origin;
    const int64_t left = static_cast<int64_t>(r.x) + origin.x;
    const int64_t top = static_cast<int64_t>(r.y) + origin.y;
    const int64_t src_left = static_cast<int64_t>(r.src_x) + src_origin.x;
    const int64_t src_top = static_cast<int64_t>(r.src_y) + src_origin.y;
    const Box src_box = {src_left, src_top, src_left + r.src_width, src_top + r.src_height};
    const Box dst_box = {left, top, left + r.width, top + r.height};
    // The source rectangle must lie within the source surface, and one surface may not be both
    // ends of overlapping rectangles.
    if (!within(src_box, access.src_surface().bounds())) return refuse(ERROR_INVALID_PARAMETER);
    if (access.src_surface().same_memory(access.dst_surface()) && overlap(src_box, dst_box))
        return refuse(ERROR_INVALID_PARAMETER);
    if (dst_box.empty() || src_box.empty()) return TRUE;
    request.dst = access.dst_surface();
    request.dst_clip = access.dst_clip();
    request.src = access.src_surface();
    request.x = {left, r.width, src_left, r.src_width};
    request.y = {top, r.height, src_top, r.src_height};
    request.smooth = access.dst().stretch_mode == HALFTONE;
    return -1;
}

void run(const SpriteRequest& request) {
    host::pixels::fast_paths_enabled() ? fast_sprite_blt(request) : reference_sprite_blt(request);
}

}  // namespace

BOOL WINAPI AlphaBlend(HDC dst, int x, int y, int width, int height, HDC src, int src_x, int src_y,
                       int src_width, int src_height, BLENDFUNCTION blend) {
    if (blend.BlendOp != AC_SRC_OVER || blend.BlendFlags != 0 ||
        (blend.AlphaFormat != 0 && blend.AlphaFormat != AC_SRC_ALPHA))
        return refuse(ERROR_INVALID_PARAMETER);
    if (src == nullptr) return refuse(ERROR_INVALID_HANDLE);
    DcAccess access(dst, src);
    if (!access.ok()) return FALSE;
    SpriteRequest request;
    const int ended =
        prepare({x, y, width, height, src_x, src_y, src_width, src_height}, access, request);
    if (ended >= 0) return ended;
    request.kind =
        blend.AlphaFormat == AC_SRC_ALPHA ? SpriteKind::source_alpha : SpriteKind::constant_alpha;
    request.constant = blend.SourceConstantAlpha;
    run(request);
    return TRUE;
}

// Always by the nearest pixel: a filtered edge would mix the key colour into the pixels kept.
BOOL WINAPI TransparentBlt(HDC dst, int x, int y, int width, int height, HDC src, int src_x,
                           int src_y, int src_width, int src_height, UINT transparent) {
    if (src == nullptr) return refuse(ERROR_INVALID_HANDLE);
    DcAccess access(dst, src);
    if (!access.ok()) return FALSE;
    SpriteRequest request;
    const int ended =
        prepare({x, y, width, height, src_x, src_y, src_width, src_height}, access, request);
    if (ended >= 0) return ended;
    request.kind = SpriteKind::colour_key;
    request.smooth = false;
    // The key compares colour bytes only.
    request.key = pixel_of(transparent) & 0x00FFFFFFu;
    run(request);
    return TRUE;
}

// BitBlt and StretchBlt: the calls resolved to device coordinates, then handed to the fast paths
// or to the reference.
#include "host/gdi/blit_fast.h"
#include "host/gdi/blit_reference.h"
#include "host/gdi/dc_access.h"
#include "host/gdi/gdi_api.h"
#include "host/gdi/rop3.h"
#include "host/kernel/kernel_api.h"
#include "host/pixels/fast_paths.h"

namespace {

using namespace host::gdi;

// The source context of an operation that reads one must be given.
bool source_present(uint8_t rop, HDC src) {
    if (!rop_uses_source(rop) || src != nullptr) return true;
    SetLastError(ERROR_INVALID_HANDLE);
    return false;
}

// What the two calls share: the destination, its clip and the brush as pattern.
template <class Request>
void fill_common(Request& request, const DcAccess& access, uint8_t rop) {
    request.dst = access.dst_surface();
    request.dst_clip = access.dst_clip();
    request.rop = rop;
    request.pattern = BrushPattern(access.dst());
    request.src = access.src() != nullptr ? &access.src_surface() : nullptr;
}

}  // namespace

BOOL WINAPI BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int src_x, int src_y,
                   DWORD rop) {
    const uint8_t index = rop_index(rop);
    if (!source_present(index, src)) return FALSE;
    DcAccess access(dst, rop_uses_source(index) ? src : nullptr);
    if (!access.ok()) return FALSE;
    if (width <= 0 || height <= 0) return TRUE;

    BlitRequest request;
    fill_common(request, access, index);
    const POINT origin = access.dst().origin;
    const int64_t left = static_cast<int64_t>(x) + origin.x;
    const int64_t top = static_cast<int64_t>(y) + origin.y;
    request.dst_rect = {left, top, left + width, top + height};
    if (access.src() != nullptr) {
        const POINT src_origin = access.src()->origin;
        request.src_dx = static_cast<int64_t>(src_x) + src_origin.x - left;
        request.src_dy = static_cast<int64_t>(src_y) + src_origin.y - top;
    }
    host::pixels::fast_paths_enabled() ? fast_bit_blt(request) : reference_bit_blt(request);
    return TRUE;
}

// HALFTONE filters the source (box when shrinking, bilinear when growing); the other modes
// stretch by the nearest pixel (COLORONCOLOR): on 32-bit surfaces they would only differ in
// which of the merged pixels survives.
BOOL WINAPI StretchBlt(HDC dst, int x, int y, int width, int height, HDC src, int src_x, int src_y,
                       int src_width, int src_height, DWORD rop) {
    const uint8_t index = rop_index(rop);
    if (!source_present(index, src)) return FALSE;
    DcAccess access(dst, rop_uses_source(index) ? src : nullptr);
    if (!access.ok()) return FALSE;
    if (width == 0 || height == 0) return TRUE;
    if (access.src() != nullptr && (src_width == 0 || src_height == 0)) return TRUE;

    StretchRequest request;
    fill_common(request, access, index);
    const POINT origin = access.dst().origin;
    // Without a source every destination pixel maps to itself.
    const POINT src_origin = access.src() != nullptr ? access.src()->origin : origin;
    if (access.src() == nullptr) {
        src_x = x;
        src_y = y;
        src_width = width;
        src_height = height;
    }
    request.x = {static_cast<int64_t>(x) + origin.x, width,
                 static_cast<int64_t>(src_x) + src_origin.x, src_width};
    request.y = {static_cast<int64_t>(y) + origin.y, height,
                 static_cast<int64_t>(src_y) + src_origin.y, src_height};
    request.smooth = access.src() != nullptr && access.dst().stretch_mode == HALFTONE;
    host::pixels::fast_paths_enabled() ? fast_stretch_blt(request) : reference_stretch_blt(request);
    return TRUE;
}

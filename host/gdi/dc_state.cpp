// The plain state of a device context: colours, background mode, viewport origin, stretch mode
// and the device capabilities.
#include "host/gdi/dc_access.h"
#include "host/gdi/device_context.h"
#include "host/gdi/gdi_api.h"
#include "host/kernel/kernel_api.h"

namespace {

using namespace host::gdi;

constexpr int kDotsPerInch = 96;
constexpr int kBitsPerPixel = 32;

// Replaces field with value under the GDI lock and returns what it was, or failed for a handle
// that is not a live device context.
template <class T>
T exchange_state(HDC dc, T DeviceContext::*field, T value, T failed) {
    std::lock_guard lock(gdi_mutex());
    DeviceContext* context = find_dc(dc);
    if (context == nullptr) return failed;
    T previous = context->*field;
    context->*field = value;
    return previous;
}

template <class T>
T read_state(HDC dc, T DeviceContext::*field, T failed) {
    std::lock_guard lock(gdi_mutex());
    DeviceContext* context = find_dc(dc);
    return context != nullptr ? context->*field : failed;
}

}  // namespace

COLORREF WINAPI SetTextColor(HDC dc, COLORREF color) {
    return exchange_state(dc, &DeviceContext::text_color, color, CLR_INVALID);
}

COLORREF WINAPI GetTextColor(HDC dc) {
    return read_state(dc, &DeviceContext::text_color, CLR_INVALID);
}

COLORREF WINAPI SetBkColor(HDC dc, COLORREF color) {
    return exchange_state(dc, &DeviceContext::background_color, color, CLR_INVALID);
}

COLORREF WINAPI GetBkColor(HDC dc) {
    return read_state(dc, &DeviceContext::background_color, CLR_INVALID);
}

int WINAPI SetBkMode(HDC dc, int mode) {
    if (mode != TRANSPARENT && mode != OPAQUE) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return exchange_state(dc, &DeviceContext::background_mode, mode, 0);
}

int WINAPI GetBkMode(HDC dc) {
    return read_state(dc, &DeviceContext::background_mode, 0);
}

int WINAPI SetStretchBltMode(HDC dc, int mode) {
    if (mode < BLACKONWHITE || mode > HALFTONE) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return exchange_state(dc, &DeviceContext::stretch_mode, mode, 0);
}

BOOL WINAPI SetViewportOrgEx(HDC dc, int x, int y, LPPOINT previous) {
    std::lock_guard lock(gdi_mutex());
    DeviceContext* context = find_dc(dc);
    if (context == nullptr) return FALSE;
    if (previous != nullptr) *previous = context->origin;
    context->origin = {x, y};
    return TRUE;
}

BOOL WINAPI GetViewportOrgEx(HDC dc, LPPOINT origin) {
    std::lock_guard lock(gdi_mutex());
    DeviceContext* context = find_dc(dc);
    if (context == nullptr) return FALSE;
    if (origin == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *origin = context->origin;
    return TRUE;
}

// Every device here is 32-bit memory at 96 dots per inch; the resolution is the surface's size.
int WINAPI GetDeviceCaps(HDC dc, int index) {
    DcAccess access(dc);
    if (!access.ok()) return 0;
    switch (index) {
        case LOGPIXELSX:
        case LOGPIXELSY:
            return kDotsPerInch;
        case BITSPIXEL:
            return kBitsPerPixel;
        case HORZRES:
            return access.dst_surface().width;
        case VERTRES:
            return access.dst_surface().height;
        default:
            return 0;
    }
}

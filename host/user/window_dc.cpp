// GetDC and ReleaseDC: device contexts over a window's client pixels, made by GDI.
#include "host/gdi/window_dc.h"

#include "host/user/user_api.h"

HDC WINAPI GetDC(HWND window) {
    if (!IsWindow(window)) return nullptr;
    return host::create_window_dc(window);
}

int WINAPI ReleaseDC(HWND, HDC dc) {
    return host::delete_window_dc(dc) ? 1 : 0;
}

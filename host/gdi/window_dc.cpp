// Device contexts of windows: the same record as a memory context, with the window's client
// area as the surface, locked for each drawing call.
#include "host/gdi/window_dc.h"

#include <mutex>

#include "host/gdi/device_context.h"
#include "host/kernel/kernel_api.h"

namespace host {

HDC create_window_dc(HWND window) {
    if (window == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    std::lock_guard lock(gdi::gdi_mutex());
    return gdi::handle_of<HDC>(new gdi::DeviceContext(window));
}

bool delete_window_dc(HDC dc) {
    std::lock_guard lock(gdi::gdi_mutex());
    gdi::DeviceContext* context = gdi::find_dc(dc);
    if (context == nullptr) return false;
    if (context->window == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    delete context;
    return true;
}

}  // namespace host

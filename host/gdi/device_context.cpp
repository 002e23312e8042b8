// Creating and deleting memory device contexts; a new one holds the stock objects.
#include "host/gdi/device_context.h"

#include "host/gdi/gdi_api.h"
#include "host/kernel/kernel_api.h"

namespace host::gdi {

DeviceContext::DeviceContext(HWND window) : Object(kTag), window(window) {
    const StockObjects& stock = stock_objects();
    if (window == nullptr) select_into(bitmap, stock.bitmap);
    select_into(pen, stock.black_pen);
    select_into(brush, stock.white_brush);
    select_into(font, stock.default_font);
}

// Deselecting is all it takes: a selected object cannot have been deleted meanwhile.
DeviceContext::~DeviceContext() {
    if (bitmap != nullptr) --bitmap->selections;
    --pen->selections;
    --brush->selections;
    --font->selections;
}

std::mutex& gdi_mutex() {
    static std::mutex* mutex = new std::mutex;
    return *mutex;
}

DeviceContext* find_dc(HDC handle) {
    DeviceContext* dc = lookup<DeviceContext>(handle);
    if (dc == nullptr) SetLastError(ERROR_INVALID_HANDLE);
    return dc;
}

}  // namespace host::gdi

using host::gdi::DeviceContext;

HDC WINAPI CreateCompatibleDC(HDC reference) {
    std::lock_guard lock(host::gdi::gdi_mutex());
    // Every surface here is 32-bit memory, so any live reference (or none, the screen) will do.
    if (reference != nullptr && host::gdi::find_dc(reference) == nullptr) return nullptr;
    return host::gdi::handle_of<HDC>(new DeviceContext(nullptr));
}

BOOL WINAPI DeleteDC(HDC dc) {
    std::lock_guard lock(host::gdi::gdi_mutex());
    DeviceContext* context = host::gdi::find_dc(dc);
    if (context == nullptr) return FALSE;
    if (context->window != nullptr) {
        // A window's device context goes back through ReleaseDC.
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    delete context;
    return TRUE;
}

// SelectObject, GetCurrentObject and DeleteObject: what a device context has selected, and the
// rule that selected and stock objects are never freed.
#include "host/gdi/clip_region.h"
#include "host/gdi/device_context.h"
#include "host/gdi/gdi_api.h"
#include "host/kernel/kernel_api.h"

namespace {

using namespace host::gdi;

// A bitmap goes into one memory context at a time; the stock bitmap into any number.
bool can_select_bitmap(const DeviceContext& dc, const Bitmap& bitmap) {
    if (dc.window != nullptr) return false;
    return bitmap.stock || bitmap.selections == 0 || dc.bitmap == &bitmap;
}

template <class T>
HGDIOBJ swap_selection(T*& slot, T* object) {
    T* previous = slot;
    select_into(slot, object);
    return handle_of<HGDIOBJ>(previous);
}

}  // namespace

HGDIOBJ WINAPI SelectObject(HDC dc, HGDIOBJ object) {
    std::lock_guard lock(gdi_mutex());
    DeviceContext* context = find_dc(dc);
    if (context == nullptr) return nullptr;
    GdiObject* selected = host::lookup<GdiObject>(object);
    if (selected == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    switch (selected->kind) {
        case Kind::bitmap: {
            auto* bitmap = static_cast<Bitmap*>(selected);
            if (!can_select_bitmap(*context, *bitmap)) {
                SetLastError(ERROR_INVALID_PARAMETER);
                return nullptr;
            }
            return swap_selection(context->bitmap, bitmap);
        }
        case Kind::pen:
            return swap_selection(context->pen, static_cast<Pen*>(selected));
        case Kind::brush:
            return swap_selection(context->brush, static_cast<Brush*>(selected));
        case Kind::font:
            return swap_selection(context->font, static_cast<Font*>(selected));
        case Kind::region: {
            // As on the platform: the region is copied as the clip region and its type returned.
            const int type = select_clip(*context, static_cast<Region*>(selected));
            return reinterpret_cast<HGDIOBJ>(static_cast<intptr_t>(type));
        }
    }
    return nullptr;
}

HGDIOBJ WINAPI GetCurrentObject(HDC dc, UINT type) {
    std::lock_guard lock(gdi_mutex());
    DeviceContext* context = find_dc(dc);
    if (context == nullptr) return nullptr;
    switch (type) {
        case OBJ_PEN:
        case OBJ_EXTPEN:
            return handle_of<HGDIOBJ>(context->pen);
        case OBJ_BRUSH:
            return handle_of<HGDIOBJ>(context->brush);
        case OBJ_FONT:
            return handle_of<HGDIOBJ>(context->font);
        case OBJ_BITMAP:
            if (context->bitmap != nullptr) return handle_of<HGDIOBJ>(context->bitmap);
            break;
        default:
            break;
    }
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
}

// Stock objects: TRUE and nothing happens, as on the platform. Objects selected into a device
// context: FALSE, and they stay usable until deselected and deleted again.
BOOL WINAPI DeleteObject(HGDIOBJ object) {
    std::lock_guard lock(gdi_mutex());
    GdiObject* target = host::lookup<GdiObject>(object);
    if (target == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (target->stock) return TRUE;
    if (target->selections > 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    delete target;
    return TRUE;
}

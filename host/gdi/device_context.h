// The device context record and the one lock that guards every GDI object.
#pragma once

#include <mutex>
#include <optional>

#include "host/gdi/box.h"
#include "host/gdi/gdi_objects.h"
#include "host/handle.h"
#include "host/win32_types.h"

namespace host::gdi {

class DeviceContext : public Object {
  public:
    static constexpr uint32_t kTag = 0x43494447;  // "GDIC"
    // window: null for a memory device context.
    explicit DeviceContext(HWND window);
    ~DeviceContext() override;

    const HWND window;
    Bitmap* bitmap = nullptr;  // memory device contexts only
    Pen* pen = nullptr;
    Brush* brush = nullptr;
    Font* font = nullptr;

    COLORREF text_color = 0;
    COLORREF background_color = 0x00FFFFFFu;
    int background_mode = OPAQUE;
    int stretch_mode = BLACKONWHITE;
    UINT text_align = TA_LEFT | TA_TOP;
    POINT origin = {0, 0};    // viewport origin: device = logical + origin
    POINT position = {0, 0};  // current position of MoveToEx and LineTo, logical
    int poly_fill_mode = ALTERNATE;
    std::optional<Box> clip;  // device coordinates; none: the whole surface
};

// Held by every GDI call while it reads or changes objects. Taken after a window's surface lock,
// never before it.
std::mutex& gdi_mutex();

// The live device context at handle, or null with the last error set.
DeviceContext* find_dc(HDC handle);

// Puts object into slot (one of the context's selections) and keeps the selection counts.
template <class T>
void select_into(T*& slot, T* object) {
    if (slot != nullptr) --slot->selections;
    slot = object;
    ++object->selections;
}

}  // namespace host::gdi

// CreateFontIndirectW: a font object only records its description; the face behind it is
// found when text is drawn or measured.
#include "host/gdi/gdi_api.h"
#include "host/gdi/gdi_objects.h"
#include "host/kernel/kernel_api.h"

HFONT WINAPI CreateFontIndirectW(const LOGFONTW* font) {
    if (font == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return host::gdi::handle_of<HFONT>(new host::gdi::Font(false, *font));
}

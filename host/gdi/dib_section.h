// DIB sections for the host's own callers, which may ask for memory they overwrite whole.
#pragma once

#include "host/gdi/gdi_api.h"
#include "host/gdi/pixel_memory.h"

namespace host::gdi {

// CreateDIBSection, with the bitmap's memory as `initial` says.
HBITMAP create_dib_section(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                           InitialPixels initial);

}  // namespace host::gdi

// Clip regions of a device context: every region is one rectangle in device coordinates.
#pragma once

#include "host/gdi/device_context.h"

namespace host::gdi {

// NULLREGION or SIMPLEREGION for a box.
int region_type(const Box& box);
// SelectClipRgn with the GDI lock held: copies region into the context, null clears it.
int select_clip(DeviceContext& dc, const Region* region);

}  // namespace host::gdi

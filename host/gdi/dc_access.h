// Access to the device contexts of one drawing call: their records under the GDI lock and their
// pixels, with the surfaces of window device contexts locked for the length of the call.
#pragma once

#include <mutex>

#include "host/gdi/device_context.h"
#include "host/gdi/surface.h"
#include "host/gdi/window_surfaces.h"

namespace host::gdi {

class DcAccess {
  public:
    // src: the second context of a call that reads one, or null.
    explicit DcAccess(HDC dst, HDC src = nullptr);
    ~DcAccess();
    DcAccess(const DcAccess&) = delete;
    DcAccess& operator=(const DcAccess&) = delete;

    // False (with the last error set) when a handle is not a live device context or a window's
    // surface cannot be locked; nothing else may be used then.
    bool ok() const { return ok_; }
    DeviceContext& dst() const { return *dst_; }
    const Surface& dst_surface() const { return dst_surface_; }
    // Where drawing into dst may land: its surface met with its clip region, device coordinates.
    Box dst_clip() const;
    DeviceContext* src() const { return src_; }
    const Surface& src_surface() const { return src_surface_; }

  private:
    bool find(HDC dst, HDC src);
    void lock_windows(HWND dst_window, HWND src_window);
    Surface surface_of(const DeviceContext& dc) const;

    std::unique_lock<std::mutex> lock_;
    DeviceContext* dst_ = nullptr;
    DeviceContext* src_ = nullptr;
    Surface dst_surface_;
    Surface src_surface_;
    struct LockedWindow {
        HWND window = nullptr;
        SurfaceView view = {};
    };
    LockedWindow locked_[2];
    int locked_count_ = 0;
    bool ok_ = false;
};

}  // namespace host::gdi

// Locks for a drawing call. A window's surface lock is taken before the GDI lock, never while
// holding it, so the window manager may create device contexts under its own locks.
#include "host/gdi/dc_access.h"

#include <utility>

#include "host/kernel/kernel_api.h"

namespace host::gdi {

DcAccess::DcAccess(HDC dst, HDC src) : lock_(gdi_mutex()) {
    if (!find(dst, src)) return;
    const HWND dst_window = dst_->window;
    const HWND src_window = src_ != nullptr ? src_->window : nullptr;
    if (dst_window != nullptr || src_window != nullptr) {
        lock_.unlock();
        lock_windows(dst_window, src_window);
        lock_.lock();
        // The contexts may have gone while the lock was free; a handle reused for another
        // context shows as a different window.
        if (!find(dst, src) || dst_->window != dst_window ||
            (src_ != nullptr && src_->window != src_window)) {
            return;
        }
    }
    dst_surface_ = surface_of(*dst_);
    if (src_ != nullptr) src_surface_ = surface_of(*src_);
    ok_ = dst_surface_.top_row != nullptr && (src_ == nullptr || src_surface_.top_row != nullptr);
    if (!ok_) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
}

DcAccess::~DcAccess() {
    if (lock_.owns_lock()) lock_.unlock();
    for (int i = locked_count_ - 1; i >= 0; --i) window_surfaces()->unlock(locked_[i].window);
}

Box DcAccess::dst_clip() const {
    const Box bounds = dst_surface_.bounds();
    return dst_->clip ? intersect(bounds, *dst_->clip) : bounds;
}

bool DcAccess::find(HDC dst, HDC src) {
    dst_ = find_dc(dst);
    src_ = src != nullptr ? find_dc(src) : nullptr;
    return dst_ != nullptr && (src == nullptr || src_ != nullptr);
}

// In address order, each window once, so that two calls never wait on each other's windows.
void DcAccess::lock_windows(HWND dst_window, HWND src_window) {
    WindowSurfaces* surfaces = window_surfaces();
    if (surfaces == nullptr) return;
    HWND order[2] = {dst_window, src_window};
    if (order[1] != nullptr && (order[0] == nullptr || order[1] < order[0])) {
        std::swap(order[0], order[1]);
    }
    for (HWND window : order) {
        if (window == nullptr || (locked_count_ > 0 && locked_[0].window == window)) continue;
        LockedWindow& slot = locked_[locked_count_];
        if (!surfaces->lock(window, slot.view)) continue;
        slot.window = window;
        ++locked_count_;
    }
}

// A window whose surface could not be locked has no pixels: a null surface.
Surface DcAccess::surface_of(const DeviceContext& dc) const {
    if (dc.window == nullptr) return dc.bitmap->surface();
    for (int i = 0; i < locked_count_; ++i) {
        const SurfaceView& view = locked_[i].view;
        if (locked_[i].window == dc.window && view.pixels != nullptr) {
            return {view.pixels, view.width, view.width, view.height};
        }
    }
    return {};
}

}  // namespace host::gdi

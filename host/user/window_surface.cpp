// A window's client pixels, locked for drawing by GDI and marked for presentation on unlock.
#include "host/user/window_surface.h"

#include <algorithm>
#include <vector>

#include "host/user/window_manager.h"

namespace host {
namespace {

constexpr uint32_t kBlack = 0xFF000000u;

// The shared_ptr keeps the pixels and the surface mutex alive until unlock, even if the window is
// destroyed while its surface is held.
struct HeldSurface {
    HWND window;
    std::shared_ptr<Surface> surface;
};

// Surfaces this thread has locked, innermost last; they outlive a window destroyed meanwhile.
thread_local std::vector<HeldSurface> held;

// Forwards GDI's lock and unlock calls to the functions below.
class SurfacesForGdi final : public gdi::WindowSurfaces {
  public:
    bool lock(HWND window, SurfaceView& out) override { return lock_window_surface(window, out); }
    void unlock(HWND window) override { unlock_window_surface(window); }
};

}  // namespace

// Same size returns at once. Otherwise the overlapping top-left block is copied row by row: going
// from 4x3 to 2x5 copies 2 pixels from each of rows 0 to 2, and rows 3 and 4 stay black.
void Surface::fit(int new_width, int new_height) {
    if (new_width == width && new_height == height) return;
    // The cast to size_t before multiplying keeps large sizes from overflowing int.
    std::vector<uint32_t> resized(static_cast<size_t>(new_width) * new_height, kBlack);
    int keep_width = std::min(width, new_width);
    for (int y = 0; y < std::min(height, new_height); ++y) {
        std::copy_n(pixels.begin() + static_cast<size_t>(y) * width, keep_width,
                    resized.begin() + static_cast<size_t>(y) * new_width);
    }
    pixels = std::move(resized);
    width = new_width;
    height = new_height;
}

// Locks are taken in one order, surface then manager. wm.mutex is dropped before the surface mutex
// is taken, because waiting for a surface while holding the manager lock would invert that order
// against unlock_window_surface.
bool lock_window_surface(HWND window, SurfaceView& out) {
    WindowManager& wm = window_manager();
    std::shared_ptr<Surface> surface;
    {
        std::lock_guard lock(wm.mutex);
        Window* record = find_window(wm, window);
        if (record == nullptr || record->is_desktop) return false;
        surface = record->surface;
    }
    // The mutex is recursive, so one thread may lock the same window's surface again while
    // drawing; each lock pushes its own held entry.
    surface->mutex.lock();
    int width = 0;
    int height = 0;
    {
        // The size is read with the surface held, so no resize slips in before the caller draws.
        std::lock_guard lock(wm.mutex);
        // The window may have been destroyed between the two locked sections; the size then stays
        // 0 and the lock fails.
        if (Window* record = find_window(wm, window)) {
            width = client_width(*record);
            height = client_height(*record);
        }
    }
    // A failed lock releases the mutex itself, so a false return needs no unlock.
    if (width == 0 || height == 0) {
        surface->mutex.unlock();
        return false;
    }
    surface->fit(width, height);
    out = SurfaceView{surface->pixels.data(), width, height};
    held.push_back(HeldSurface{window, std::move(surface)});
    return true;
}

void unlock_window_surface(HWND window) {
    // The search runs from the back, so nested locks of one window are undone innermost first; a
    // window with no held entry is ignored.
    auto it = std::find_if(held.rbegin(), held.rend(),
                           [&](const HeldSurface& h) { return h.window == window; });
    if (it == held.rend()) return;
    // The surface is released before wm.mutex is taken, which keeps the surface-then-manager
    // order.
    it->surface->mutex.unlock();
    // std::next(it).base() is the forward iterator to the element that it points at.
    held.erase(std::next(it).base());
    WindowManager& wm = window_manager();
    std::lock_guard lock(wm.mutex);
    // A destroyed window just has its surface released; nothing is marked.
    if (Window* record = find_window(wm, window)) mark_surface_dirty(*record);
}

gdi::WindowSurfaces& surfaces_for_gdi() {
    static SurfacesForGdi surfaces;
    return surfaces;
}

}  // namespace host

// The window manager's surfaces as GDI reaches them.
#include "host/gdi/window_surfaces.h"

#include <atomic>

namespace host::gdi {
namespace {

std::atomic<WindowSurfaces*> registered{nullptr};

}  // namespace

void register_window_surfaces(WindowSurfaces& surfaces) {
    registered.store(&surfaces, std::memory_order_release);
}

WindowSurfaces* window_surfaces() {
    return registered.load(std::memory_order_acquire);
}

}  // namespace host::gdi

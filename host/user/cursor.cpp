// Cursors and icons: the system's stock images by id, SetCursor and the pointer position.
// Modules carry no image resources here, so loading from a module finds nothing.
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "host/kernel/kernel_api.h"
#include "host/user/backend_sync.h"
#include "host/user/user_api.h"
#include "host/user/window_manager.h"

namespace {

// Stock cursor and icon handles are pointers to these objects, told apart by type and id.
struct StockImage : host::Object {
    static constexpr uint32_t kTag = 0x4B434F54;  // "TOCK"
    StockImage(UINT type, WORD id) : Object(kTag), type(type), id(id) {}
    UINT type;
    WORD id;
};

// These are the only ids LoadCursorW finds. Both lists share some ids, which the image type keeps
// apart.
constexpr WORD kStockCursors[] = {32512, 32513, 32514, 32515, 32516, 32640, 32641, 32642,
                                  32643, 32644, 32645, 32646, 32648, 32649, 32650, 32651};
constexpr WORD kStockIcons[] = {32512, 32513, 32514, 32515, 32516, 32517, 32518};

// Made once and never destroyed: handles to them may be used until the process ends.
const std::vector<std::unique_ptr<StockImage>>& stock_images() {
    // The function-local static is initialised once, even when several threads call this at the
    // same time.
    static auto* images = [] {
        auto* all = new std::vector<std::unique_ptr<StockImage>>;
        for (WORD id : kStockCursors)
            all->push_back(std::make_unique<StockImage>(IMAGE_CURSOR, id));
        for (WORD id : kStockIcons) all->push_back(std::make_unique<StockImage>(IMAGE_ICON, id));
        return all;
    }();
    return *images;
}

HANDLE load_stock(HINSTANCE instance, LPCWSTR name, UINT type) {
    // Any non-null module fails at once.
    if (instance != nullptr) {
        SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
        return nullptr;
    }
    // Only integer resource names are looked up. A string name fails with
    // ERROR_RESOURCE_NAME_NOT_FOUND.
    if (IS_INTRESOURCE(name)) {
        auto id = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name));
        for (const auto& image : stock_images()) {
            // Each call for the same type and id returns the same object. LoadIconW and
            // LoadCursorW with one id still give different handles.
            if (image->type == type && image->id == id)
                return static_cast<host::Object*>(image.get());
        }
    }
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
}

}  // namespace

HCURSOR WINAPI LoadCursorW(HINSTANCE instance, LPCWSTR name) {
    return static_cast<HCURSOR>(load_stock(instance, name, IMAGE_CURSOR));
}

HICON WINAPI LoadIconW(HINSTANCE instance, LPCWSTR name) {
    return static_cast<HICON>(load_stock(instance, name, IMAGE_ICON));
}

// The size and flags are ignored, and every stock image has a single form.
HANDLE WINAPI LoadImageW(HINSTANCE instance, LPCWSTR name, UINT type, int, int, UINT) {
    if (type != IMAGE_ICON && type != IMAGE_CURSOR) {
        SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
        return nullptr;
    }
    return load_stock(instance, name, type);
}

HCURSOR WINAPI SetCursor(HCURSOR cursor) {
    HCURSOR previous;
    {
        host::WindowManager& wm = host::window_manager();
        std::lock_guard lock(wm.mutex);
        // The new cursor is stored whatever thread calls, and the earlier one is returned.
        previous = std::exchange(wm.cursor, cursor);
        // The shape shows over the window under the pointer, if this thread owns it.
        host::Window* hover = host::find_window(wm, wm.hover);
        // A null cursor hides the pointer over that window's top-level window, and a non-null
        // cursor shows it again.
        if (hover != nullptr && host::owned_by_current_thread(*hover)) {
            host::root_of(*hover).cursor_hidden = cursor == nullptr;
        }
    }
    // This runs after the lock is released, since sync_current_thread takes the lock itself.
    host::sync_current_thread();
    return previous;
}

BOOL WINAPI GetCursorPos(LPPOINT point) {
    if (point == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    host::WindowManager& wm = host::window_manager();
    std::lock_guard lock(wm.mutex);
    *point = wm.cursor_pos;
    return TRUE;
}

// Bringing the window up to date with the visual page, and the update mark's resets.
#include "runtime/window/presentation.h"

#include "runtime/core/graph_context.h"
#include "runtime/graphics.h"
#include "runtime/input/input_signal.h"
#include "runtime/window/ui_thread.h"

namespace {

constexpr int32_t kUpToDate = 255;

PIMAGE visualpage() { return zorcontext->pages[zorcontext->visual_page & 3]; }

// Copies the window view rectangle of source into dc's top-left corner.
void blitview(HDC dc, PIMAGE source) {
    if (source == nullptr) return;
    BitBlt(dc, 0, 0, zorcontext->view_width, zorcontext->view_height, source->hdc,
           zorcontext->view_x - source->view_left, zorcontext->view_y - source->view_top,
           SRCCOPY);
}

void markuptodate() { zorcontext->update_mark.store(kUpToDate, std::memory_order_relaxed); }

// Keeps the client area at the graph size, whatever the window view did to it.
void correctclientsize() {
    RECT client;
    RECT outer;
    GetClientRect(zorcontext->hwnd, &client);
    GetWindowRect(zorcontext->hwnd, &outer);
    int dw = zorcontext->width - (client.right - client.left);
    int dh = zorcontext->height - (client.bottom - client.top);
    if (dw == 0 && dh == 0) return;
    SetWindowPos(zorcontext->hwnd, nullptr, 0, 0, outer.right - outer.left + dw,
                 outer.bottom - outer.top + dh,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
}

}  // namespace

int blitvisualpage(HDC dc) {
    blitview(dc, visualpage());
    markuptodate();
    return 0;
}

int presentframe() {
    if (zorcontext->window_closed.load(std::memory_order_relaxed)) return -1;
    if (IsWindowVisible(zorcontext->hwnd)) {
        if (zorcontext->window_dc == nullptr) return 20;
        blitvisualpage(zorcontext->window_dc);
    } else {
        markuptodate();
    }
    countframe(256);
    correctclientsize();
    return 0;
}

void paintfrombuffer(HDC dc) {
    PIMAGE page = visualpage();
    if (page == nullptr) return;
    zorcontext->paint_buffer->copyimage(page);
    HDC target = dc != nullptr ? dc : GetDC(zorcontext->hwnd);
    blitview(target, zorcontext->paint_buffer);
    if (dc == nullptr) ReleaseDC(zorcontext->hwnd, target);
}

void refreshontimer(UINT_PTR id) {
    if (zorcontext->in_delay.load(std::memory_order_relaxed)) return;
    if (id != kRefreshTimerId) return;
    if (zorcontext->update_mark.load(std::memory_order_relaxed) <= 0) {
        markuptodate();
        paintfrombuffer(nullptr);
    }
    if (zorcontext->timer_sync.load(std::memory_order_relaxed)) {
        zorcontext->in_delay.store(1, std::memory_order_relaxed);
        zorcontext->timer_sync.store(0, std::memory_order_release);
    }
}

void paintwindow() {
    if (zorcontext->manual_refresh.load(std::memory_order_relaxed) == 0) {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(zorcontext->hwnd, &paint);
        paintfrombuffer(dc);
        EndPaint(zorcontext->hwnd, &paint);
        return;
    }
    ValidateRect(zorcontext->hwnd, nullptr);
    zorcontext->update_mark.fetch_sub(1, std::memory_order_relaxed);
    signalinput();
}

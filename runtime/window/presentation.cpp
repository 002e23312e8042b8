// Bringing the window up to date with the visual page, and the update mark's resets.
#include "runtime/window/presentation.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "runtime/core/graph_context.h"
#include "runtime/graphics.h"
#include "runtime/image/page_guard.h"
#include "runtime/input/input_signal.h"
#include "runtime/window/ui_thread.h"

namespace {

constexpr int32_t kUpToDate = 255;

PIMAGE visualpage() {
    return zorcontext->pages[zorcontext->visual_page & 3];
}

// One axis of the window view after cutting it to the source: `length` pixels from `from` in
// the image's own pixels, shown at `to` in the window.
struct ViewSpan {
    int64_t to;
    int64_t from;
    int64_t length;
};

ViewSpan cuttosource(int start, int length, int source_size) {
    const int64_t first = std::max<int64_t>(start, 0);
    const int64_t last = std::min<int64_t>(static_cast<int64_t>(start) + length, source_size);
    if (last <= first) return {0, 0, 0};
    return {first - start, first, last - first};
}

bool fitsint(int64_t value) {
    return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
}

// Copies the window view rectangle of source into dc's top-left corner. Window pixels whose
// view pixel lies outside the source are left alone, so the rectangle is cut to the source
// first: then every coordinate fits BitBlt's ints, whatever the view and the viewport hold.
void blitview(HDC dc, const IMAGE* source) {
    if (source == nullptr) return;
    const ViewSpan x = cuttosource(zorcontext->view_x, zorcontext->view_width, source->width);
    const ViewSpan y = cuttosource(zorcontext->view_y, zorcontext->view_height, source->height);
    // The source context has the image's viewport origin set.
    const int64_t source_x = x.from - source->view_left;
    const int64_t source_y = y.from - source->view_top;
    if (x.length == 0 || y.length == 0) return;
    if (!fitsint(x.to) || !fitsint(y.to) || !fitsint(source_x) || !fitsint(source_y)) return;
    BitBlt(dc, static_cast<int>(x.to), static_cast<int>(y.to), static_cast<int>(x.length),
           static_cast<int>(y.length), source->hdc, static_cast<int>(source_x),
           static_cast<int>(source_y), SRCCOPY);
}

void markuptodate() {
    zorcontext->update_mark.store(kUpToDate, std::memory_order_relaxed);
}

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
    // The UI thread copies and blits under the same guard, so a refresh that copied the page
    // before this frame cannot reach the window after it.
    PageGuard guard;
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
    // The user thread may be replacing the pages or the buffer, or presenting: wait until it
    // is done. Held until the blit, so this copy lands before any newer frame.
    PageGuard guard;
    PIMAGE page = visualpage();
    if (page == nullptr) return;
    PIMAGE buffer = zorcontext->paint_buffer;
    buffer->copyimage(page);
    HDC target = dc != nullptr ? dc : GetDC(zorcontext->hwnd);
    blitview(target, buffer);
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

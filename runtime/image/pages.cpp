// The four pages, the page that drawing goes to, the page the window shows, and the explicit
// draw target.
#include "runtime/core/graph_context.h"
#include "runtime/graphics.h"
#include "runtime/image/page_guard.h"

namespace {

constexpr int kPageCount = 4;

bool ispagenumber(int n) {
    return n >= 0 && n < kPageCount;
}

// A page comes into being at the graph size, cleared, on its first selection. The UI thread
// may paint from the slot as soon as it is filled, so the whole creation keeps it out.
PIMAGE createpage(int n) {
    PageGuard guard;
    PIMAGE page = new IMAGE();
    zorcontext->pages[n] = page;
    page->createimage(zorcontext->width, zorcontext->height);
    return page;
}

}  // namespace

void setdrawpage(int n) {
    if (!ispagenumber(n)) return;
    zorcontext->active_page = n;
    if (zorcontext->pages[n] != nullptr) return;
    zorcontext->active_dc = createpage(n)->hdc;
}

void setshowpage(int n) {
    if (!ispagenumber(n)) return;
    {
        PageGuard guard;
        zorcontext->visual_page = n;
        if (zorcontext->pages[n] == nullptr) createpage(n);
    }
    zorcontext->update_mark.store(0, std::memory_order_relaxed);
}

int setdrawtarget(PIMAGE pimg) {
    zorcontext->explicit_target = pimg;
    zorcontext->current_target =
        pimg != nullptr ? pimg : zorcontext->pages[zorcontext->active_page];
    return 0;
}

PIMAGE getdrawtarget() {
    return zorcontext->explicit_target;
}

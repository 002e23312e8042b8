// The delays that pace a program's frames (waitms, waitfps) and the refresh mode switch.
#include <algorithm>
#include <climits>

#include "runtime/core/graph_context.h"
#include "runtime/core/graph_required.h"
#include "runtime/graphics.h"
#include "runtime/image/image_argument.h"
#include "runtime/window/frame_step.h"
#include "runtime/window/presentation.h"
#include "runtime/window/ui_thread.h"

namespace {

constexpr int32_t kUpToDate = 255;

double clockms() {
    return clockseconds() * 1000.0;
}

// Sleeps whole milliseconds towards target; the last fraction is left to the caller's polling.
// A far target (a tiny frame rate) sleeps in the longest steps an int holds, never wraps to none.
void sleeptowards(double target) {
    double left = std::min(target - clockms(), static_cast<double>(INT_MAX));
    precisesleep(static_cast<int>(left));
}

bool uptodate() {
    return zorcontext->update_mark.load(std::memory_order_relaxed) >= kUpToDate;
}

// Holds in_delay for the length of a delay, so the timer step keeps out of the way.
class DelayScope {
  public:
    DelayScope() { zorcontext->in_delay.store(1, std::memory_order_relaxed); }
    ~DelayScope() { zorcontext->in_delay.store(0, std::memory_order_relaxed); }
    DelayScope(const DelayScope&) = delete;
    DelayScope& operator=(const DelayScope&) = delete;
};

void reapplytargetviewport() {
    PIMAGE target = resolveimage(nullptr, NullArgument::keepsmark);
    if (target == nullptr) return;
    setviewrect(target->view_left, target->view_top, target->view_right, target->view_bottom,
                target->view_clip, nullptr);
}

void waitmszero() {
    DelayScope delay;
    if (!uptodate()) {
        precisesleep(1);
        framestep(FrameInput::leavequeued);
        reapplytargetviewport();
    }
    zorcontext->waitms_base = clockms();
}

}  // namespace

void waitms(int ms) {
    requiregraph(L"waitms");
    if (ms == 0) {
        waitmszero();
        return;
    }
    DelayScope delay;
    int allowance = ms < 50 ? 100 : 0;
    zorcontext->waitms_base = clockms();
    double target = zorcontext->waitms_base + ms;
    // Until the target, presents whatever is drawn meanwhile.
    auto presentuntiltarget = [&] {
        while (clockms() <= target) {
            if (allowance > 0 && uptodate()) {
                sleeptowards(target);
                --allowance;
            } else {
                presentframe();
                allowance = 255;
            }
        }
    };
    framestep(FrameInput::dispatch, {.beforepresent = presentuntiltarget});
}

void waitfps(double fps) {
    requiregraph(L"waitfps");
    DelayScope delay;
    // A rate of 0 or below has no period: present and hand over input without waiting.
    double period = fps > 0 ? 1000.0 / fps : 0.0;
    double catchup = 10.0 * period;
    double now = clockms();
    double& base = zorcontext->waitfps_base;
    if (base == 0) base = clockms();
    double reference = base + period + catchup > now ? base : now;
    double target = reference + period;
    auto sleepuntiltarget = [&] {
        if (period > 0 && clockms() <= target + 100) {
            while (clockms() <= target) sleeptowards(target);
        }
    };
    // The frame ends when it is presented: the controls' input and update come after.
    double end = 0;
    framestep(FrameInput::dispatch,
              {.beforepresent = sleepuntiltarget, .afterpresent = [&] { end = clockms(); }});
    if (end >= base + period + catchup || end < base)
        base = end;
    else
        base += period;
}

void waitfps(int fps) {
    waitfps(static_cast<double>(fps));
}

void setrefreshmode(int mode) {
    requiregraph(L"setrefreshmode");
    if (mode != 1) {
        waitms(0);
        SetTimer(zorcontext->hwnd, kRefreshTimerId, 0, nullptr);
        zorcontext->in_delay.store(0, std::memory_order_relaxed);
        zorcontext->manual_refresh.store(0, std::memory_order_relaxed);
        return;
    }
    if (zorcontext->manual_refresh.load(std::memory_order_relaxed)) return;
    KillTimer(zorcontext->hwnd, kRefreshTimerId);
    zorcontext->timer_sync.store(1, std::memory_order_relaxed);
    PostMessageW(zorcontext->hwnd, WM_TIMER, kRefreshTimerId, 0);
    zorcontext->manual_refresh.store(1, std::memory_order_relaxed);
    // Without a window no UI thread answers the hand-shake: nothing to wait for.
    while (zorcontext->timer_sync.load(std::memory_order_acquire) &&
           !zorcontext->window_closed.load(std::memory_order_relaxed))
        Sleep(1);
}

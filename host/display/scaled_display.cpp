// Scaling a back end: screen size and input points divided, window rectangles and input spots
// multiplied, pixels shown as blocks.
#include "host/display/scaled_display.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

#include "host/display/display_scale.h"

namespace host {
namespace {

// Widened to 64 bits so that a coordinate times the factor cannot overflow LONG, then clamped into
// LONG's range.
LONG scaled_coordinate(LONG value, int factor) {
    int64_t product = static_cast<int64_t>(value) * factor;
    return static_cast<LONG>(std::clamp<int64_t>(product, std::numeric_limits<LONG>::min(),
                                                 std::numeric_limits<LONG>::max()));
}

// Rounds down rather than toward zero: -5 / 2 truncates to -2, and -2 * 2 = -4 > -5, so -3 is
// returned. Points left of or above the origin then map to the same logical pixel as their block.
LONG logical_coordinate(LONG value, int factor) {
    LONG quotient = value / factor;
    return quotient * factor > value ? quotient - 1 : quotient;
}

}  // namespace

// Runs after native_input_ is built, and routes the back end's events through it, not straight to
// the window manager.
ScaledDisplay::ScaledDisplay(std::unique_ptr<Display> back_end) : back_end_(std::move(back_end)) {
    back_end_->connect_input(native_input_);
}

// Fast path once chosen; otherwise the mutex lets one thread choose, so ZOR_SCALE warnings print
// once. forget_factor storing 0 makes the next call choose again.
int ScaledDisplay::factor() {
    if (int chosen = factor_.load(std::memory_order_acquire)) return chosen;
    std::lock_guard lock(choosing_);
    if (factor_.load(std::memory_order_relaxed) == 0) {
        factor_.store(choose_display_scale(std::getenv("ZOR_SCALE"), back_end_->screen_dpi(),
                                           back_end_->screen_size()),
                      std::memory_order_release);
    }
    return factor_.load(std::memory_order_relaxed);
}

RECT ScaledDisplay::scaled(const RECT& r) {
    int f = factor();
    return RECT{scaled_coordinate(r.left, f), scaled_coordinate(r.top, f),
                scaled_coordinate(r.right, f), scaled_coordinate(r.bottom, f)};
}

// Rounds down: a 2561 x 1441 screen at factor 2 reports 1280 x 720.
ScreenSize ScaledDisplay::screen_size() {
    ScreenSize native = back_end_->screen_size();
    int f = factor();
    return ScreenSize{native.width / f, native.height / f};
}

// Only the client rectangle is scaled; title and flags pass unchanged.
bool ScaledDisplay::create_window(HWND window, const NativeWindowSpec& wanted) {
    NativeWindowSpec native = wanted;
    native.client = scaled(wanted.client);
    return back_end_->create_window(window, native);
}

void ScaledDisplay::place_window(HWND window, const RECT& client) {
    back_end_->place_window(window, scaled(client));
}

// At factor 4, a 2000 x 1500 picture gives bounded = min(16384 / 2000 = 8, floor(sqrt(134217728 /
// 12000000)) = 3) = 3, so it is shown at 3 with a warning.
int ScaledDisplay::shown_factor(int width, int height) {
    const int f = factor();
    const int bounded = largest_bounded_scale(width, height);
    if (f <= bounded) return f;
    warn_smaller(width, height, bounded);
    return bounded;
}

void ScaledDisplay::warn_smaller(int width, int height, int shown) {
    // exchange makes only the first caller print, even across threads, until forget_factor clears
    // the flag.
    if (warned_.exchange(true)) return;
    std::fprintf(stderr,
                 "ZOR: ZOR_SCALE: a %d x %d window at scale %d needs more memory than can be "
                 "allocated; it is shown at scale %d.\n",
                 width, height, factor(), shown);
}

void ScaledDisplay::present(HWND window, const uint32_t* pixels, int width, int height) {
    int f = shown_factor(width, height);
    // Presentation happens on the window's owner thread; each such thread keeps its buffer.
    thread_local std::vector<uint32_t> blocks;
    if (f > 1) {
        try {
            scale_pixels(pixels, width, height, f, blocks);
        } catch (const std::bad_alloc&) {
            // If the enlarged buffer cannot be allocated, its memory is released and the picture
            // is shown unscaled.
            blocks = {};
            warn_smaller(width, height, 1);
            f = 1;
        }
    }
    if (f == 1) {
        back_end_->present(window, pixels, width, height);
        return;
    }
    // The back end copies the pixels before returning, so the thread's buffer can be reused by the
    // next present.
    back_end_->present(window, blocks.data(), width * f, height * f);
}

void ScaledDisplay::set_text_input_spot(HWND window, POINT client_point) {
    int f = factor();
    back_end_->set_text_input_spot(
        window, POINT{scaled_coordinate(client_point.x, f), scaled_coordinate(client_point.y, f)});
}

POINT ScaledDisplay::NativeInput::logical(POINT native) const {
    int f = display_.factor();
    return POINT{logical_coordinate(native.x, f), logical_coordinate(native.y, f)};
}

// Key, text and window reports carry no points and pass unchanged; above() is this display's
// input(), the window manager's sink unless one was connected.
void ScaledDisplay::NativeInput::key(int virtual_key, int scan_code, bool down, bool repeat) {
    above().key(virtual_key, scan_code, down, repeat);
}

void ScaledDisplay::NativeInput::text(const std::u16string& units) {
    above().text(units);
}

void ScaledDisplay::NativeInput::mouse_move(POINT screen) {
    above().mouse_move(logical(screen));
}

void ScaledDisplay::NativeInput::mouse_button(int button, bool down, POINT screen) {
    above().mouse_button(button, down, logical(screen));
}

void ScaledDisplay::NativeInput::mouse_wheel(int delta, POINT screen) {
    above().mouse_wheel(delta, logical(screen));
}

void ScaledDisplay::NativeInput::close_requested(HWND window) {
    above().close_requested(window);
}

void ScaledDisplay::NativeInput::exposed(HWND window) {
    above().exposed(window);
}

void ScaledDisplay::NativeInput::activated(HWND window) {
    above().activated(window);
}

void ScaledDisplay::NativeInput::deactivated(HWND window) {
    above().deactivated(window);
}

// Each source row is widened into the first output row, then copied into the factor - 1 rows below
// it. With width 2 and factor 3, out_width is 6 and each source row fills 3 rows of 6. Every
// output word is written, so earlier contents never show.
void scale_pixels(const uint32_t* pixels, int width, int height, int factor,
                  std::vector<uint32_t>& out) {
    const size_t out_width = static_cast<size_t>(width) * factor;
    out.resize(out_width * height * factor);
    for (int y = 0; y < height; ++y) {
        uint32_t* row = out.data() + out_width * y * factor;
        const uint32_t* source = pixels + static_cast<size_t>(y) * width;
        for (int x = 0; x < width; ++x)
            std::fill_n(row + static_cast<size_t>(x) * factor, factor, source[x]);
        for (int copy = 1; copy < factor; ++copy) {
            std::memcpy(row + out_width * copy, row, out_width * sizeof(uint32_t));
        }
    }
}

}  // namespace host

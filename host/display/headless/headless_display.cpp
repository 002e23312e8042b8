// The headless back end.
// Has: windows in memory on a virtual screen (1920 x 1080 unless a test sets another size, with
// dots per inch only where a test gives them),
// presented pixels, visibility, placement, topmost, cursor visibility, mouse capture and the
// text-input spot as last set, waiting and waking, message boxes written to stderr (UTF-8).
// Leaves out: any native input of its own; input comes from the test API (host/headless.h).
#include "host/display/headless/headless_display.h"

#include <cstdio>

#include "host/unicode/conversions.h"

namespace host {
namespace {

constexpr ScreenSize kDefaultScreen{1920, 1080};
constexpr int kIdOk = 1;

}  // namespace

template <class Change>
void HeadlessDisplay::change(HWND window, Change change) {
    std::lock_guard lock(mutex_);
    auto it = windows_.find(window);
    if (it != windows_.end()) change(it->second);
}

void HeadlessDisplay::set_screen_size(ScreenSize screen) {
    std::lock_guard lock(mutex_);
    screen_ = screen;
}

std::optional<HeadlessDisplay::Native> HeadlessDisplay::native(HWND window) const {
    std::lock_guard lock(mutex_);
    auto it = windows_.find(window);
    if (it == windows_.end()) return std::nullopt;
    return it->second;
}

void HeadlessDisplay::set_screen_dpi(float dpi) {
    std::lock_guard lock(mutex_);
    dpi_ = dpi;
}

float HeadlessDisplay::screen_dpi() {
    std::lock_guard lock(mutex_);
    return dpi_;
}

ScreenSize HeadlessDisplay::screen_size() {
    std::lock_guard lock(mutex_);
    return screen_;
}

bool HeadlessDisplay::create_window(HWND window, const NativeWindowSpec& wanted) {
    std::lock_guard lock(mutex_);
    Native& native = windows_[window];
    native = Native{};
    native.title = wanted.title;
    native.client = wanted.client;
    native.borderless = wanted.borderless;
    native.topmost = wanted.topmost;
    return true;
}

void HeadlessDisplay::destroy_window(HWND window) {
    std::lock_guard lock(mutex_);
    windows_.erase(window);
}

void HeadlessDisplay::show_window(HWND window, bool visible) {
    change(window, [&](Native& n) { n.visible = visible; });
}

void HeadlessDisplay::place_window(HWND window, const RECT& client) {
    change(window, [&](Native& n) { n.client = client; });
}

void HeadlessDisplay::set_topmost(HWND window, bool topmost) {
    change(window, [&](Native& n) { n.topmost = topmost; });
}

void HeadlessDisplay::present(HWND window, const uint32_t* pixels, int width, int height) {
    change(window, [&](Native& n) {
        n.pixels.assign(pixels, pixels + static_cast<size_t>(width) * height);
        n.width = width;
        n.height = height;
    });
}

void HeadlessDisplay::set_cursor_visible(HWND window, bool visible) {
    change(window, [&](Native& n) { n.cursor_visible = visible; });
}

void HeadlessDisplay::set_mouse_capture(HWND window, bool captured) {
    change(window, [&](Native& n) { n.captured = captured; });
}

void HeadlessDisplay::set_text_input_spot(HWND window, POINT client_point) {
    change(window, [&](Native& n) { n.text_spot = client_point; });
}

void HeadlessDisplay::set_title(HWND window, const std::wstring& title) {
    change(window, [&](Native& n) { n.title = title; });
}

void HeadlessDisplay::wait_events(int timeout_ms) {
    wakes_.wait(timeout_ms);
}

void HeadlessDisplay::wake() {
    wakes_.wake();
}

int HeadlessDisplay::message_box(HWND, const std::wstring& caption, const std::wstring& text,
                                 UINT) {
    std::string line =
        unicode::utf8_from_wide(caption) + ": " + unicode::utf8_from_wide(text) + "\n";
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
    return kIdOk;
}

std::unique_ptr<Display> create_headless_display() {
    return std::make_unique<HeadlessDisplay>(kDefaultScreen);
}

HeadlessDisplay* current_headless_display() {
    return dynamic_cast<HeadlessDisplay*>(&display_back_end());
}

}  // namespace host

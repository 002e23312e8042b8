// The process's display as the window manager sees it: a back end whose screen, windows and
// pixels are scaled up by the display scale, and whose input points are divided by it, so
// everything above it keeps the program's size and no back end knows of scaling.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "host/display/display.h"

namespace host {

class ScaledDisplay : public Display {
  public:
    explicit ScaledDisplay(std::unique_ptr<Display> back_end);

    Display& back_end() { return *back_end_; }
    // Where the back end reports: points in native screen coordinates, passed on divided by
    // the scale, rounding down, to this display's own input.
    InputSink& native_input() { return native_input_; }
    // Native pixels per program pixel, each way; chosen on first use.
    int factor();
    // Chooses again on next use (the back end's screen changed before any window was made).
    void forget_factor() {
        factor_.store(0);
        warned_.store(false);
    }

    ScreenSize screen_size() override;
    float screen_dpi() override { return back_end_->screen_dpi(); }
    bool create_window(HWND window, const NativeWindowSpec& wanted) override;
    void destroy_window(HWND window) override { back_end_->destroy_window(window); }
    void show_window(HWND window, bool visible) override {
        back_end_->show_window(window, visible);
    }
    void place_window(HWND window, const RECT& client) override;
    void set_topmost(HWND window, bool topmost) override {
        back_end_->set_topmost(window, topmost);
    }
    void present(HWND window, const uint32_t* pixels, int width, int height) override;
    void set_cursor_visible(HWND window, bool visible) override {
        back_end_->set_cursor_visible(window, visible);
    }
    void set_mouse_capture(HWND window, bool captured) override {
        back_end_->set_mouse_capture(window, captured);
    }
    void set_text_input_spot(HWND window, POINT client_point) override;
    void set_title(HWND window, const std::wstring& title) override {
        back_end_->set_title(window, title);
    }
    void wait_events(int timeout_ms) override { back_end_->wait_events(timeout_ms); }
    void wake() override { back_end_->wake(); }
    int message_box(HWND owner, const std::wstring& caption, const std::wstring& text,
                    UINT type) override {
        return back_end_->message_box(owner, caption, text, type);
    }

  private:
    class NativeInput final : public InputSink {
      public:
        explicit NativeInput(ScaledDisplay& display) : display_(display) {}
        void key(int virtual_key, int scan_code, bool down, bool repeat) override;
        void text(const std::u16string& units) override;
        void mouse_move(POINT screen) override;
        void mouse_button(int button, bool down, POINT screen) override;
        void mouse_wheel(int delta, POINT screen) override;
        void close_requested(HWND window) override;
        void exposed(HWND window) override;
        void activated(HWND window) override;
        void deactivated(HWND window) override;

      private:
        POINT logical(POINT native) const;
        InputSink& above() const { return display_.input(); }

        ScaledDisplay& display_;
    };

    RECT scaled(const RECT& r);
    // The scale a `width` x `height` picture is shown at: the display scale, or the largest
    // within the bounds when its blocks would pass them.
    int shown_factor(int width, int height);
    // One line on stderr, the first time a picture is shown below the display scale.
    void warn_smaller(int width, int height, int shown);

    std::unique_ptr<Display> back_end_;
    std::mutex choosing_;
    std::atomic<int> factor_{0};
    std::atomic<bool> warned_{false};
    NativeInput native_input_{*this};
};

// Each pixel of `pixels` as a `factor` x `factor` block of `out` (nearest neighbour).
void scale_pixels(const uint32_t* pixels, int width, int height, int factor,
                  std::vector<uint32_t>& out);

}  // namespace host

// The window manager's input sink as the display layer reaches it.
#include "host/display/input_sink.h"

#include <atomic>

namespace host {
namespace {

// Every report is ignored; it stands in until the window manager registers.
class DroppedInput final : public InputSink {
  public:
    void key(int, int, bool, bool) override {}
    void text(const std::u16string&) override {}
    void mouse_move(POINT) override {}
    void mouse_button(int, bool, POINT) override {}
    void mouse_wheel(int, POINT) override {}
    void close_requested(HWND) override {}
    void exposed(HWND) override {}
    void activated(HWND) override {}
    void deactivated(HWND) override {}
};

DroppedInput dropped;
// Registering again replaces the sink; the release store pairs with the acquire load so a reader
// sees a fully built sink.
std::atomic<InputSink*> registered{nullptr};

}  // namespace

void register_window_manager_input(InputSink& sink) {
    registered.store(&sink, std::memory_order_release);
}

InputSink& window_manager_input() {
    InputSink* sink = registered.load(std::memory_order_acquire);
    return sink != nullptr ? *sink : dropped;
}

}  // namespace host

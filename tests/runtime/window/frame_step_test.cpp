// Each caller's frame as the controls see it: the draw pass, the present, the queued input and
// the update pass, in the order each caller takes them.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "runtime/controls/control_base.h"
#include "runtime/input/event_queue.h"
#include "runtime/input/refresh_step.h"
#include "runtime/timing/clock.h"
#include "tests/support/headless_runtime.h"

namespace {

using testsupport::eventually;
using testsupport::HeadlessRuntime;

int presented() {
    return timingstate.meter_all;
}

// Logs each pass it takes part in with the number of frames presented by then.
class FrameLog : public zor::zorControlBase {
  public:
    void handleDraw(IMAGE*) override { add("draw"); }
    int32_t handleMouse(int32_t, int32_t, int32_t) override {
        add("input");
        return 0;
    }
    int32_t handleUpdate() override {
        add("update");
        return 0;
    }
    std::vector<std::string> seen;

  private:
    void add(const char* pass) {
        seen.push_back(std::string(pass) + "@" + std::to_string(presented()));
    }
};

struct Caller {
    const char* name;
    std::function<void()> run;
    std::vector<std::string> frame;
    bool dispatches;
};

void PrintTo(const Caller& caller, std::ostream* out) {
    *out << caller.name;
}

class FrameOrder : public HeadlessRuntime, public ::testing::WithParamInterface<Caller> {
  protected:
    void SetUp() override {
        HeadlessRuntime::SetUp();
        initgraph(160, 120, 0);
        ASSERT_TRUE(eventually([] { return zorcontext->update_mark.load() == 255; }));
        timingstate.meter_start = 1e9;  // count every presented frame
    }
};

TEST_P(FrameOrder, PassesComeInTheCallersOrder) {
    const Caller& caller = GetParam();
    FrameLog log;
    log.width = 160;
    log.height = 120;
    QueuedMessage move{nullptr, WM_MOUSEMOVE, 0, static_cast<int32_t>(MAKELPARAM(5, 5)), 0, 0, 0};
    zorcontext->mouse_queue->push(move);
    clearimage(nullptr);  // something drawn, so that every caller makes a frame
    const int before = presented();
    caller.run();
    std::vector<std::string> expected;
    for (const std::string& pass : caller.frame) {
        const size_t at = pass.find('@');
        expected.push_back(pass.substr(0, at + 1) +
                           std::to_string(before + std::stoi(pass.substr(at + 1))));
    }
    EXPECT_EQ(log.seen, expected);
    bool dispatched = false;
    zorcontext->mouse_queue->forEach([&](QueuedMessage* entry) {
        if (entry->message == WM_MOUSEMOVE) dispatched = entry->dispatched != 0;
    });
    EXPECT_EQ(dispatched, caller.dispatches);
}

// The number after @ counts the frames presented since the call began.
const Caller kCallers[] = {
    {"RefreshStep", [] { refreshstep(); }, {"draw@0", "input@1", "update@1"}, true},
    {"WaitmsZero", [] { waitms(0); }, {"draw@0", "update@1"}, false},
    {"WaitmsNegative", [] { waitms(-5); }, {"draw@0", "input@1", "update@1"}, true},
    {"WaitfpsUnpaced", [] { waitfps(0); }, {"draw@0", "input@1", "update@1"}, true},
};

INSTANTIATE_TEST_SUITE_P(Callers, FrameOrder, ::testing::ValuesIn(kCallers),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

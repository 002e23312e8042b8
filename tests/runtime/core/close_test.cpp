// The close box: ending the process, recording a request, or destroying the window while the
// program goes on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "runtime/window/window_proc.h"
#include "tests/support/child_process.h"
#include "tests/support/headless_runtime.h"
#include "tests/support/wine.h"

namespace {

using testsupport::eventually;
using testsupport::HeadlessRuntime;

// Adds nothing to the headless runtime fixture.
class CloseBox : public HeadlessRuntime {};

// Uses a plain write on the stderr descriptor, so the text reaches the parent even when the child
// ends through _Exit without flushing stdio.
void say(const char* text) {
    write(STDERR_FILENO, text, std::strlen(text));
}

void pressclosebox() {
    // Sends the close-box press to the window recorded in the context.
    headless::press_close(zorcontext->hwnd);
}

void pressaltf4() {
    // Holds Alt down, then presses F4.
    headless::key_down(VK_MENU);
    headless::key_down(VK_F4);
}

// Pairs a name for the trace with the function that the closing thread runs.
struct CloseWay {
    const char* name;
    void (*close)();
};

// Another thread closes while the program waits for a key: the process must end without the
// program's next statement or its exit handlers running.
TEST_F(CloseBox, EndsTheProcessBeforeThePendingWaitReturns) {
    SKIP_UNDER_WINE(
        "not understood yet: under Wine a child process that the close box ends "
        "while its program waits for a key sometimes never ends, on a loaded "
        "machine (twice in about twenty runs)");
#ifdef _WIN32
    // Each child is a new process, which takes seconds to start there.
    constexpr int kClosesPerWay = 2;
#else
    // Many closes per way give a race between the closing thread and waitkey more chances to show.
    constexpr int kClosesPerWay = 25;
#endif
    for (CloseWay way : {CloseWay{"close box", pressclosebox}, CloseWay{"Alt+F4", pressaltf4}}) {
        for (int run = 0; run < kClosesPerWay; ++run) {
            SCOPED_TRACE(std::string(way.name) + ", close " + std::to_string(run));
            // A detached thread closes while the main thread waits. Exit code 0 with neither
            // message means the close ended the process inside the wait and skipped the atexit
            // handler.
            testsupport::ChildResult r = testsupport::run_in_child([way] {
                headless::use();
                initgraph(320, 240, 0);
                std::atexit([] { say("exit handler ran\n"); });
                std::thread(way.close).detach();
                waitkey();
                say("the program ran on after its wait\n");
                // _Exit skips atexit handlers, so code 3 shows that the wait returned.
                std::_Exit(3);
            });
            ASSERT_TRUE(r.exited);
            EXPECT_EQ(r.exit_code, 0);
            EXPECT_EQ(r.stderr_text.find("ran on"), std::string::npos) << r.stderr_text;
            EXPECT_EQ(r.stderr_text.find("exit handler"), std::string::npos) << r.stderr_text;
        }
    }
}

TEST_F(CloseBox, EndsTheProcessWithCodeZeroByDefault) {
    testsupport::ChildResult r = testsupport::run_in_child([] {
        headless::use();
        initgraph(320, 240, 0);
        headless::press_close(zorcontext->hwnd);
        // The close must end the process during this sleep. Otherwise _Exit(3) fails the check for
        // code 0.
        Sleep(10000);
        std::_Exit(3);
    });
    ASSERT_TRUE(r.exited);
    EXPECT_EQ(r.exit_code, 0);
}

TEST_F(CloseBox, AltF4EndsTheProcessToo) {
    testsupport::ChildResult r = testsupport::run_in_child([] {
        headless::use();
        initgraph(320, 240, 0);
        headless::key_down(VK_MENU);
        headless::key_down(VK_F4);
        Sleep(10000);
        std::_Exit(3);
    });
    ASSERT_TRUE(r.exited);
    EXPECT_EQ(r.exit_code, 0);
}

TEST_F(CloseBox, WithTheCloseFlagOnlyRecordsTheRequest) {
    // Opened with 0x010, a close only sets close_requested. The window stays open and visible.
    initgraph(320, 240, 0x010);
    headless::press_close(window());
    // Waits until the UI thread has handled the press, so the checks see its result.
    ASSERT_TRUE(headless::wait_idle());
    EXPECT_EQ(context().close_requested.load(), 1);
    EXPECT_EQ(context().window_closed.load(), 0);
    EXPECT_TRUE(windowstate().exists);
    EXPECT_TRUE(windowstate().visible);
}

TEST_F(CloseBox, AProgramHandlerRunsInsteadOfTheDefault) {
    // Static, so the captureless lambda can reach it and still convert to a plain function
    // pointer.
    static std::atomic<int> calls{0};
    initgraph(320, 240, 0);
    setclosehandler([] { ++calls; });
    headless::press_close(window());
    ASSERT_TRUE(headless::wait_idle());
    EXPECT_EQ(calls.load(), 1);
    EXPECT_TRUE(windowstate().exists);
    // The program's handler replaces the default, so close_requested stays 0 and the window
    // remains.
    EXPECT_EQ(context().close_requested.load(), 0);
}

TEST_F(CloseBox, WithoutAHandlerAndTheFlagTheWindowGoesAndTheProgramStays) {
    initgraph(320, 240, 0x010);
    // Returns 0 here and removes the handler that 0x010 installed. A close then destroys the
    // window while the program keeps running.
    EXPECT_EQ(setclosehandler(nullptr), 0);
    HWND graph = window();
    headless::press_close(graph);
    // WM_DESTROY marks the window closed before the window's record goes: wait for the record.
    ASSERT_TRUE(eventually([graph] { return !IsWindow(graph); }));
    EXPECT_FALSE(headless::state(graph).exists);
    EXPECT_EQ(context().window_closed.load(), 1);
    EXPECT_EQ(context().close_requested.load(), 0);
}

TEST_F(CloseBox, RepeatInitgraphAfterTheWindowWentIsRefusedClearly) {
    testsupport::ChildResult r = testsupport::run_in_child([] {
        headless::use();
        initgraph(320, 240, 0x010);
        setclosehandler(nullptr);
        headless::press_close(zorcontext->hwnd);
        while (zorcontext->window_closed.load() == 0) Sleep(1);
        // A second initgraph after the window is gone must return. window_closed must stay 1,
        // which gives exit code 7, and the refusal must name initgraph on stderr.
        initgraph(320, 240, 0);
        std::_Exit(zorcontext->window_closed.load() == 1 ? 7 : 8);
    });
    ASSERT_TRUE(r.exited);
    EXPECT_EQ(r.exit_code, 7) << "the program goes on and the window stays closed";
    EXPECT_NE(r.stderr_text.find("initgraph"), std::string::npos) << r.stderr_text;
}

}  // namespace

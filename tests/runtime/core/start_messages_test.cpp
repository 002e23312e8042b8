// A start that cannot go on says so in one line on stderr, naming what happened and what to
// do, and ends the program with a non-zero code instead of hanging.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "host/display/display.h"
#include "runtime/graphics.h"
#include "tests/support/child_process.h"

namespace {

struct RefusedStart {
    const char* name;
    std::function<void()> body;  // runs in a child process
    int exit_code;
    std::vector<std::string> says;
};

void onedisplay(const char* name) {
    setenv("ZOR_DISPLAY", name, 1);
}

bool hassdl() {
    for (const host::DisplayEntry& entry : host::display_entries()) {
        if (std::string(entry.name) == "sdl") return true;
    }
    return false;
}

TEST(StartMessages, EachRefusalIsOneLineThatSaysWhatToDo) {
    std::vector<RefusedStart> cases = {
        {"back end named by no entry",
         [] {
             onedisplay("no-such-display");
             initgraph(320, 240, 0);
         },
         1,
         {"ZOR: ZOR_DISPLAY=no-such-display names no display back end", "set it to one of ",
          "headless", "or unset it"}},
        {"image before initgraph",
         [] {
             onedisplay("headless");
             newimage(10, 10);
         },
         245,
         {"Fatal error: read/write at 0x", "construct PIMAGE before 'initgraph'?"}},
        {"key wait before initgraph",
         [] {
             onedisplay("headless");
             waitkey();
         },
         245,
         {"Fatal error: no graph window. At function 'waitkey', called before 'initgraph'?"}},
    };
    // SDL named, or the build's default, where no display can be opened. Without the SDL back
    // end built in, naming it is refused as any unknown name is.
    const auto without_display = [](const char* requested) {
        return [requested] {
            if (requested != nullptr)
                onedisplay(requested);
            else
                unsetenv("ZOR_DISPLAY");
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
            unsetenv("SDL_VIDEODRIVER");
            initgraph(320, 240, 0);
        };
    };
    const std::vector<std::string> sdl_refusal = {"ZOR: no display could be opened",
                                                  "Set ZOR_DISPLAY=headless"};
    cases.push_back({"sdl named with no display to open", without_display("sdl"), 1,
                     hassdl() ? sdl_refusal
                              : std::vector<std::string>{"ZOR: ZOR_DISPLAY=sdl names no display "
                                                         "back end"}});
    if (std::string(host::default_display_name()) == "sdl") {
        cases.push_back({"no display to open", without_display(nullptr), 1, sdl_refusal});
    }
    for (const RefusedStart& c : cases) {
        testsupport::ChildResult result = testsupport::run_in_child(c.body);
        const std::string& text = result.stderr_text;
        EXPECT_TRUE(result.exited) << c.name;
        EXPECT_EQ(result.exit_code, c.exit_code) << c.name << ": " << text;
        EXPECT_FALSE(text.empty()) << c.name;
        EXPECT_EQ(text.find('\n'), text.size() - 1) << c.name << ": " << text;
        for (const std::string& part : c.says) {
            EXPECT_NE(text.find(part), std::string::npos) << c.name << ": " << text;
        }
    }
}

}  // namespace

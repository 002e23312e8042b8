// The demo's script as shipped, on the headless display, driven as a user would: the window
// after start-up, a key that hides it, a key that ends the program.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "app/entry_script.h"
#include "tests/support/child_process.h"
#include "tests/support/circle_check.h"
#include "tests/support/headless_runtime.h"
#include "tests/support/wine.h"

namespace {

using testsupport::eventually;

// Runs inside the program's process beside its user thread, like a person at the keyboard.
void drive() {
    HWND window = headless::wait_for_window(L"ZOR15.04 VC2010x86", 10000);
    if (window == nullptr) std::_Exit(20);
    // The start-up has finished once the circle is on the screen on black (the logo's fades
    // pass through a uniform grey of the ring's colour).
    auto circle_shown = [&] {
        return headless::client_pixel(window, 299, 200) == testsupport::kRingColour &&
               headless::client_pixel(window, 200, 200) == 0 &&
               headless::client_pixel(window, 0, 0) == 0;
    };
    if (!eventually(circle_shown, 15000)) std::_Exit(21);
    int w = 0, h = 0;
    std::vector<uint32_t> pixels = headless::client_pixels(window, &w, &h);
    std::fprintf(stderr, "client %dx%d\n", w, h);
    std::fprintf(stderr, "circle %s\n",
                 testsupport::circle_problem(pixels, w, h, 200, 200, 100).c_str());
    headless::type_key('A', L"a");
    if (!eventually([&] { return !headless::state(window).visible; }, 5000)) std::_Exit(22);
    std::fprintf(stderr, "hidden\n");
    headless::type_key(VK_RETURN, L"\r");
}

TEST(EntryScript, RunsFromStartToEnd) {
    SKIP_UNDER_WINE(
        "the driver checks the start-up circle at its exact ring colour, and Wine's "
        "Arc stops short of the ending radial where Windows closes the circle");
    testsupport::ChildResult r = testsupport::run_in_child(
        [] {
            headless::use();
            std::thread person(drive);
            person.detach();
            std::exit(runentryscript());
        },
        30000);
    ASSERT_TRUE(r.exited) << r.stderr_text;
    EXPECT_EQ(r.exit_code, 0) << r.stderr_text;
    EXPECT_NE(r.stderr_text.find("client 640x480"), std::string::npos) << r.stderr_text;
    EXPECT_NE(r.stderr_text.find("circle ok"), std::string::npos) << r.stderr_text;
    EXPECT_NE(r.stderr_text.find("hidden"), std::string::npos) << r.stderr_text;
}

}  // namespace

// The paint program's script: strokes with the left button in two colours and sizes, an erasure
// with the right button, then S, which saves the canvas to a file that holds what the window
// shows below the bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <initializer_list>

#include "host/win32.h"

#include "tests/examples/example_session.h"
#include "tests/support/png_file.h"

namespace {

constexpr int kBar = 30;

// A stroke through the given client points with one button held.
void drag(examples::ExampleSession& session, int button, std::initializer_list<POINT> points) {
    const POINT& first = *points.begin();
    session.mousemove(first.x, first.y);
    session.mousebutton(button, true, first.x, first.y);
    for (const POINT& point : points) session.mousemove(point.x, point.y);
    const POINT& last = *(points.end() - 1);
    session.mousebutton(button, false, last.x, last.y);
    session.step(1);
}

}  // namespace

TEST(Example, StrokesShowAndSaveToAFile) {
    examples::ExampleSession session;
    drag(session, 0, {{40, 80}, {140, 140}, {250, 90}, {360, 150}});
    session.typekey('4', L"4");
    session.mousewheel(3 * 120, 200, 200);
    session.step(1);
    drag(session, 0, {{60, 230}, {200, 260}, {340, 210}});
    drag(session, 1, {{200, 60}, {200, 290}});
    session.typekey('S', L"s");
    session.step(2);

    EXPECT_EQ(session.title(), L"Paint - saved painting.png");
    session.checkpicture();
    int width = 0, height = 0;
    std::vector<uint32_t> window = session.pixels(&width, &height);
    testsupport::Picture saved;
    ASSERT_EQ(testsupport::read_png("painting.png", &saved), "");
    ASSERT_EQ(saved.width, width);
    ASSERT_EQ(saved.height, height - kBar);
    for (uint32_t& word : window) word &= 0x00FFFFFF;
    window.erase(window.begin(), window.begin() + kBar * width);
    EXPECT_TRUE(testsupport::same_pixels(window, saved.pixels, width, "painting_saved"))
        << "the saved canvas differs from the window below the bar";
    EXPECT_EQ(std::remove("painting.png"), 0);
    EXPECT_EQ(session.end(), 0);
}

// The script's side of an example run: start, step, input, pictures, end.
#include "tests/examples/example_session.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/headless.h"
#include "host/win32.h"
#include "tests/examples/program_gate.h"
#include "tests/support/png_file.h"
#include "tests/support/wine.h"

namespace examples {
namespace {

// Generous: sanitizer builds on a busy machine are slow, and a timeout only ever fails.
constexpr int kTimeoutMs = 60000;
// This is the path of the example's reference picture and ends in ".png"; checkpicture inserts its
// suffix before those four characters.
constexpr const char* kPicture = ZOR_EXAMPLE_PICTURE;

HWND graphwindow() {
    return headless::find_window(nullptr);
}

void settle() {
    // A failed ASSERT here returns from this helper only, and the caller then goes on.
    ASSERT_TRUE(headless::wait_idle(kTimeoutMs)) << "the window did not settle";
}

// Holds the program at its next wait, then lets what it presented reach the window.
void awaitnext(int count) {
    // Waits are counted from the program's first wait, which the constructor awaits as 1.
    ASSERT_TRUE(awaitgate(count, kTimeoutMs)) << "the program reached no wait " << count;
    settle();
}

POINT onscreen(int client_x, int client_y) {
    // Client coordinates become screen coordinates by adding the origin of the client rectangle
    // from the headless window state.
    RECT client = headless::state(graphwindow()).client;
    return {client.left + client_x, client.top + client_y};
}

// Why the pixels of a picture are not compared under Wine. The pictures are our host layer's.
constexpr const char* kWinePictures =
    "Wine's GDI draws text, the edges of wide lines, hatched and blended fills, and decodes JPEG, "
    "otherwise than our layer (3 to 24 000 pixels of a picture differ)";

bool screenshotsasked() {
    const char* value = std::getenv("ZOR_SCREENSHOTS");
    return value != nullptr && std::strcmp(value, "1") == 0;
}

}  // namespace

ExampleSession::ExampleSession(const std::vector<std::string>& arguments) {
    headless::use();
    startprogram(arguments);
    awaitnext(1);
}

ExampleSession::~ExampleSession() {
    // end sets ended_, so a script that called it does not send Escape a second time.
    if (!ended_) end();
}

void ExampleSession::step(int waits) {
    // Worked: with 3 waits reached and waits 2, next is 5. Gates up to 4 open, and the session
    // waits until the program reaches wait 5.
    int next = gatesreached() + waits;
    opengate(next - 1);
    awaitnext(next);
}

void ExampleSession::typekey(int virtual_key, const wchar_t* text) {
    headless::type_key(virtual_key, text);
    settle();
}

void ExampleSession::typetext(const wchar_t* text) {
    headless::type_text(text);
    settle();
}

void ExampleSession::click(int x, int y) {
    // The move comes first, so the press and the release land at the same point; each step settles
    // before the next.
    mousemove(x, y);
    mousebutton(0, true, x, y);
    mousebutton(0, false, x, y);
}

void ExampleSession::mousemove(int x, int y) {
    POINT at = onscreen(x, y);
    headless::mouse_move(at.x, at.y);
    settle();
}

void ExampleSession::mousebutton(int button, bool down, int x, int y) {
    POINT at = onscreen(x, y);
    headless::mouse_button(button, down, at.x, at.y);
    settle();
}

void ExampleSession::mousewheel(int delta, int x, int y) {
    POINT at = onscreen(x, y);
    headless::mouse_wheel(delta, at.x, at.y);
    settle();
}

std::wstring ExampleSession::title() const {
    return headless::state(graphwindow()).title;
}

std::vector<uint32_t> ExampleSession::pixels(int* width, int* height) const {
    return headless::client_pixels(graphwindow(), width, height);
}

void ExampleSession::checkpicture(const testsupport::Tolerance& tolerance,
                                  const std::string& suffix) const {
    std::string path = kPicture;
    // Worked: with suffix "_b", "ball.png" becomes "ball_b.png".
    path.insert(path.size() - 4, suffix);  // before ".png"
    testsupport::Picture seen;
    seen.pixels = pixels(&seen.width, &seen.height);
    // Clearing the top byte makes pictures compare on RGB alone, whatever alpha was presented.
    for (uint32_t& word : seen.pixels) word &= 0x00FFFFFF;
    // With ZOR_SCREENSHOTS=1 the picture is written instead of compared, and the check passes when
    // the write returns no error.
    if (screenshotsasked()) {
        EXPECT_EQ(testsupport::write_png(path, seen), "");
        std::fprintf(stderr, "Picture written: %s\n", path.c_str());
        return;
    }
    testsupport::Picture expected;
    ASSERT_EQ(testsupport::read_png(path, &expected), "")
        << "make it with ZOR_SCREENSHOTS=1 (scripts/screenshots)";
    if (testsupport::running_under_wine()) {
        EXPECT_EQ(seen.width, expected.width) << path;
        EXPECT_EQ(seen.height, expected.height) << path;
        std::fprintf(stderr, "%s: only its size is compared under Wine: %s\n", path.c_str(),
                     kWinePictures);
        return;
    }
    // same_pixels gets the file name without its directory or ".png".
    const std::string name = path.substr(path.rfind('/') + 1);
    EXPECT_TRUE(
        testsupport::same_pixels(expected, seen, name.substr(0, name.size() - 4), tolerance))
        << path;
}

int ExampleSession::end() {
    ended_ = true;
    // After Escape, opengatefully lets the program pass every later wait on its way to returning.
    headless::type_key(VK_ESCAPE, L"\x1b");
    settle();
    opengatefully();
    int result = -1;
    if (!awaitprogram(kTimeoutMs, &result)) {
        ADD_FAILURE() << "the program did not end on Escape";
        // _Exit flushes no streams, so the failure text is flushed first.
        std::fflush(nullptr);
        std::_Exit(1);  // its thread cannot be joined
    }
    return result;
}

}  // namespace examples

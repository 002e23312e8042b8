// The start-up logo animation on the headless display: the frames it shows, where the logo
// lands, how keys cut it short, what it leaves behind, and a window closed while it plays.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "runtime/logo/logo.h"
#include "tests/runtime/logo/logo_picture.h"
#include "tests/support/headless_runtime.h"
#include "tests/support/ink_box.h"
#include "tests/support/pixel_compare.h"

namespace {

struct Frame {
    LogoPhase phase;
    int level;
    bool operator==(const Frame&) const = default;
};

void PrintTo(const Frame& f, std::ostream* out) {
    *out << "{" << static_cast<int>(f.phase) << ", " << f.level << "}";
}

void addrange(std::vector<Frame>& frames, LogoPhase phase, int first, int last, int step) {
    for (int level = first; step > 0 ? level <= last : level >= last; level += step)
        frames.push_back({phase, level});
}

// The frames of the animation when a key cuts the fade-in at alpha `fadein_cut` or the hold at
// frame `hold_cut` (-1: not cut).
std::vector<Frame> expectedframes(int fadein_cut = -1, int hold_cut = -1) {
    std::vector<Frame> frames;
    addrange(frames, LogoPhase::blackpause, 0, 19, 1);
    addrange(frames, LogoPhase::backgroundin, 0, 248, 8);
    addrange(frames, LogoPhase::logoin, 0, fadein_cut >= 0 ? fadein_cut : 248, 8);
    if (fadein_cut < 0) addrange(frames, LogoPhase::hold, 0, hold_cut >= 0 ? hold_cut : 59, 1);
    addrange(frames, LogoPhase::logoout, fadein_cut >= 0 ? fadein_cut + 8 : 252, 0, -8);
    addrange(frames, LogoPhase::backgroundout, 255, 7, -8);
    return frames;
}

constexpr uint32_t kWhite = 0x00FFFFFF;

// The smallest rectangle holding every pixel that is not white, alpha left out.
std::array<int, 4> notwhite(const uint32_t* pixels, int width, int height) {
    return testsupport::ink_box(pixels, width, height, kWhite, 0x00FFFFFFu).bounds();
}

// The logo's place at (x, y) in `pixels` (width words a row), alpha left out, against the logo.
testing::AssertionResult showslogo(const uint32_t* pixels, int width, int x, int y,
                                   const std::string& name) {
    const testsupport::Picture logo = logotest::decodedlogo();
    testsupport::Picture shown{logo.width, logo.height, {}};
    for (int j = 0; j < logo.height; ++j)
        for (int i = 0; i < logo.width; ++i)
            shown.pixels.push_back(pixels[(y + j) * width + x + i] & 0x00FFFFFFu);
    return testsupport::same_pixels(logo, shown, name);
}

class LogoAnimation : public testsupport::HeadlessRuntime {
  protected:
    void TearDown() override { setlogoframeobserver(nullptr); }

    // Plays the animation, recording its frames; `during` sees each frame as it is drawn.
    void play(std::function<void(LogoPhase, int)> during = {}) {
        setlogoframeobserver([this, during](LogoPhase phase, int level) {
            frames.push_back({phase, level});
            if (during) during(phase, level);
        });
        playstartlogo();
        setlogoframeobserver(nullptr);
    }

    // A keystroke the way the user types it, handled by the UI thread before this returns.
    static void typekey() {
        headless::type_key('A', L"a");
        ASSERT_TRUE(headless::wait_idle());
    }

    static PIMAGE page0() { return context().pages[0]; }

    std::vector<Frame> frames;
};

TEST_F(LogoAnimation, Plays208FramesThenLeavesABlackPageAndAutomaticRefresh) {
    initgraph(640, 480, 0);
    play();
    EXPECT_EQ(frames, expectedframes());
    EXPECT_EQ(frames.size(), 208u);
    EXPECT_EQ(context().manual_refresh.load(), 0);
    EXPECT_EQ(page0()->back_color, 0u);
    for (int i = 0; i < 640 * 480; ++i) ASSERT_EQ(page0()->pixels[i], 0u) << i;
    // Drawing reaches the window with nobody presenting it: once 255 drawing calls have run the
    // update mark out, the refresh timer does.
    for (int i = 0; i < 255; ++i) drawcircle(200, 200, 100);
    EXPECT_TRUE(testsupport::eventually(
        [] { return (headless::client_pixel(window(), 299, 200) & 0xFFFFFF) == 0xA8A8A8; }));
    EXPECT_EQ(headless::client_pixel(window(), 10, 10) & 0xFFFFFF, 0u);
}

TEST_F(LogoAnimation, HoldsTheLogoAt120And140OnWhiteInA640By480Window) {
    initgraph(640, 480, 0);
    std::array<int, 4> page_box{}, window_box{};
    testing::AssertionResult page_logo = testing::AssertionFailure() << "no hold frame";
    testing::AssertionResult window_logo = page_logo;
    play([&](LogoPhase phase, int level) {
        // By the hold's second frame, its first one has been presented; the UI thread hands
        // it to the display in its own time.
        if (phase != LogoPhase::hold || level != 1) return;
        ASSERT_TRUE(headless::wait_idle());
        page_box = notwhite(page0()->pixels, 640, 480);
        page_logo = showslogo(page0()->pixels, 640, 120, 140, "logo_on_page");
        int width = 0, height = 0;
        const std::vector<uint32_t> shown = headless::client_pixels(window(), &width, &height);
        ASSERT_EQ(width, 640);
        ASSERT_EQ(height, 480);
        window_box = notwhite(shown.data(), 640, 480);
        window_logo = showslogo(shown.data(), 640, 120, 140, "logo_in_window");
    });
    EXPECT_EQ(page_box, (std::array{120, 140, 520, 340}));
    EXPECT_TRUE(page_logo);
    EXPECT_EQ(window_box, (std::array{120, 140, 520, 340}));
    EXPECT_TRUE(window_logo);
}

TEST_F(LogoAnimation, ShowsTheLogoAtHalfSizeCentredInAWindowNoWiderThanIt) {
    initgraph(400, 300, 0);
    std::array<int, 4> held{};
    play([&](LogoPhase phase, int level) {
        if (phase == LogoPhase::hold && level == 0) held = notwhite(page0()->pixels, 400, 300);
    });
    EXPECT_EQ(held, (std::array{100, 100, 300, 200}));  // 200 x 100 at ((400-200)/2, (300-100)/2)
    EXPECT_EQ(frames, expectedframes());
}

TEST_F(LogoAnimation, AKeyDuringTheBackgroundFadeInIsConsumedWithoutShorteningIt) {
    initgraph(640, 480, 0);
    play([](LogoPhase phase, int level) {
        if (phase == LogoPhase::backgroundin && level == 96) typekey();
    });
    EXPECT_EQ(frames, expectedframes());
    EXPECT_EQ(peekkey(), 0);
    EXPECT_EQ(readkeycode(), 0);
}

TEST_F(LogoAnimation, AKeyAtAlpha96SkipsTheHoldAndFadesOutFrom104) {
    initgraph(640, 480, 0);
    play([](LogoPhase phase, int level) {
        if (phase == LogoPhase::logoin && level == 96) typekey();
    });
    EXPECT_EQ(frames, expectedframes(96));
    EXPECT_EQ(readkeycode(), 0);
}

TEST_F(LogoAnimation, AKeyDuringTheHoldFadesOutFrom252) {
    initgraph(640, 480, 0);
    play([](LogoPhase phase, int level) {
        if (phase == LogoPhase::hold && level == 10) typekey();
    });
    EXPECT_EQ(frames, expectedframes(-1, 10));
    EXPECT_EQ(readkeycode(), 0);
}

TEST_F(LogoAnimation, AWindowClosedDuringTheFadeInEndsItAndTheFadesOutRunWithoutHanging) {
    initgraph(640, 480, 0x010);  // the close box does not end the process ...
    setclosehandler(nullptr);    // ... and closes the window the default way
    play([](LogoPhase phase, int level) {
        if (phase != LogoPhase::logoin || level != 40) return;
        headless::press_close(window());
        ASSERT_TRUE(testsupport::eventually([] { return context().window_closed.load() != 0; }));
    });
    EXPECT_EQ(frames, expectedframes(40));
    EXPECT_EQ(context().manual_refresh.load(), 0);
}

}  // namespace

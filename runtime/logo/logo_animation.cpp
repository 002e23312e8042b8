// playstartlogo: a black pause, the background fading to white, the logo fading in, a hold of a
// second, the logo fading out and the background fading back to black, at 60 frames a second.
// A key during the fade-in or the hold cuts them short; the fades out always run.
#include "runtime/core/graph_context.h"
#include "runtime/graphics.h"
#include "runtime/logo/logo.h"

namespace {

constexpr int kFramesPerSecond = 60;
constexpr int kBlackPauseFrames = 20;
constexpr int kHoldFrames = 60;
constexpr int kStep = 8;
constexpr uint32_t kWhite = 0xFFFFFF;

LogoFrameObserver frameobserver;

void observe(LogoPhase phase, int level) {
    if (frameobserver) frameobserver(phase, level);
}

uint32_t grey(int level) {
    const uint32_t g = static_cast<uint32_t>(level);
    return (g << 16) | (g << 8) | g;
}

bool windowclosed() {
    return zorcontext->window_closed.load() != 0;
}

// Drains the pending keys (once only when the window has closed); true when any was taken.
bool keycheck() {
    bool taken = false;
    while (windowclosed() || peekkey() != 0) {
        readkeyevent();
        taken = true;
        if (windowclosed()) break;
    }
    return taken;
}

// The decoded logo, halved when it would fill the window's width or more.
PIMAGE preparelogo() {
    PIMAGE logo = newimage();
    logo->getimage(logodata(), logosize());
    const int width = imagewidth(logo), height = imageheight(logo);
    if (width < imagewidth(nullptr)) return logo;
    PIMAGE small = newimage(width / 2, height / 2);
    putimage(small, 0, 0, width / 2, height / 2, logo, 0, 0, width, height, SRCCOPY);
    freeimage(logo);
    return small;
}

struct Placement {
    int x, y;
};

// Centred on the current target, worked out afresh every frame.
Placement centred(PIMAGE logo) {
    return {(imagewidth(nullptr) - imagewidth(logo)) / 2,
            (imageheight(nullptr) - imageheight(logo)) / 2};
}

void drawblended(PIMAGE logo, int alpha) {
    const Placement at = centred(logo);
    clearimage();
    putimage_alphablend(nullptr, logo, at.x, at.y, static_cast<unsigned char>(alpha), 0, 0, 0, 0);
}

void blackpause() {
    for (int frame = 0; frame < kBlackPauseFrames; ++frame) {
        clearimage();
        observe(LogoPhase::blackpause, frame);
        waitfps(kFramesPerSecond);
    }
}

void backgroundfadein() {
    for (int level = 0; level <= 248; level += kStep) {
        setbackcolorraw(grey(level));
        clearimage();
        observe(LogoPhase::backgroundin, level);
        keycheck();
        waitfps(kFramesPerSecond);
    }
}

// Returns the alpha the fade-out starts from (before its own adjustment).
int logofadein(PIMAGE logo, bool& skip) {
    int alpha = 0;
    while (!skip) {
        drawblended(logo, alpha);
        observe(LogoPhase::logoin, alpha);
        if (keycheck()) skip = true;
        waitfps(kFramesPerSecond);
        alpha += kStep;
        if (alpha > 255) break;
    }
    return alpha;
}

void hold(PIMAGE logo, bool& skip) {
    int frame = 0;
    while (!skip) {
        const Placement at = centred(logo);
        clearimage();
        putimage(at.x, at.y, logo, SRCCOPY);
        observe(LogoPhase::hold, frame);
        if (keycheck()) skip = true;
        ++frame;
        waitfps(kFramesPerSecond);
        if (frame >= kHoldFrames) break;
    }
}

void logofadeout(PIMAGE logo, int alpha) {
    if (alpha > 255) alpha -= 4;  // a full fade-in ends at 256: start from 252
    while (alpha >= 0) {
        drawblended(logo, alpha);
        observe(LogoPhase::logoout, alpha);
        keycheck();
        alpha -= kStep;
        waitfps(kFramesPerSecond);
    }
}

void backgroundfadeout() {
    clearimage();
    for (int level = 255; level >= 7; level -= kStep) {
        setbackcolorraw(grey(level));
        clearimage();
        observe(LogoPhase::backgroundout, level);
        keycheck();
        waitfps(kFramesPerSecond);
    }
}

}  // namespace

void setlogoframeobserver(LogoFrameObserver observer) {
    frameobserver = std::move(observer);
}

void playstartlogo() {
    PIMAGE logo = preparelogo();
    setrefreshmode(1);
    bool skip = false;
    blackpause();
    backgroundfadein();
    setbackcolorraw(kWhite);
    const int alpha = logofadein(logo, skip);
    setbackcolorraw(kWhite);
    hold(logo, skip);
    setbackcolorraw(kWhite);
    logofadeout(logo, alpha);
    backgroundfadeout();
    freeimage(logo);
    setbackcolorraw(0);
    clearimage();
    setrefreshmode(0);
}

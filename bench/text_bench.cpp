// Speed of drawtext with its glyphs cached against SDL2_ttf's blended rendering of the same
// line from the same font file plus the blit of the surface it returns, at two sizes; printed
// at the end as how many times faster drawtext is, for a line drawn again and again (its shaping
// cached) and for lines that change every call.
#include <benchmark/benchmark.h>

#include "bench/default_arguments.h"
#include "bench/least_time_reporter.h"
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <vector>
#include <mutex>
#include <optional>
#include <string>

#include "host/gdi/text/font_match.h"
#include "host/gdi/text/sized_face.h"
#include "runtime/graphics.h"
#include "tests/support/windowless_context.h"

namespace {

constexpr const char* kLine = "The quick brown fox jumps over lazy dogs";
static_assert(std::char_traits<char>::length(kLine) == 40);
constexpr int kHeights[] = {16, 48};
constexpr int kCanvasWidth = 1400;
constexpr int kCanvasHeight = 80;

std::string name(const char* who, int height) {
    return std::string(who) + "/" + std::to_string(height) + "px";
}

void register_drawtext(int height) {
    PIMAGE img = newimage(kCanvasWidth, kCanvasHeight);
    settextfont(height, host::gdi::text::kDefaultFamily, 0, img);
    settextcolor(0xFFFFFFFF, img);
    settextbackground(false, img);
    drawtext(4, 4, kLine, img);  // fills the glyph cache
    benchmark::RegisterBenchmark(name("drawtext", height).c_str(), [=](benchmark::State& state) {
        for (auto _ : state) {
            drawtext(4, 4, kLine, img);
            benchmark::ClobberMemory();
        }
    })->Unit(benchmark::kMicrosecond);
}

// The same, but each call draws one of a thousand lines that differ in their last three
// characters, so that every line is shaped anew: the cost of text that changes every frame.
void register_changing_drawtext(int height) {
    PIMAGE img = newimage(kCanvasWidth, kCanvasHeight);
    settextfont(height, host::gdi::text::kDefaultFamily, 0, img);
    settextcolor(0xFFFFFFFF, img);
    settextbackground(false, img);
    auto lines = std::make_shared<std::vector<std::string>>();
    for (int i = 0; i < 1000; ++i) {
        char digits[8];
        std::snprintf(digits, sizeof digits, "%03d", i);
        lines->push_back(std::string(kLine, 37) + digits);
    }
    for (const std::string& line : *lines) drawtext(4, 4, line.c_str(), img);  // glyphs cached
    benchmark::RegisterBenchmark(name("drawtext_changing", height).c_str(),
                                 [=](benchmark::State& state) {
                                     size_t next = 0;
                                     for (auto _ : state) {
                                         drawtext(4, 4, (*lines)[next].c_str(), img);
                                         next = (next + 1) % lines->size();
                                         benchmark::ClobberMemory();
                                     }
                                 })
        ->Unit(benchmark::kMicrosecond);
}

// SDL2_ttf's point size whose line height is the cell height drawtext uses, so that both draw
// glyphs of the same size.
TTF_Font* open_matching(const std::string& path, int height) {
    for (int size = 1; size < 4 * height; ++size) {
        TTF_Font* font = TTF_OpenFont(path.c_str(), size);
        if (font == nullptr) return nullptr;
        if (TTF_FontHeight(font) >= height) return font;
        TTF_CloseFont(font);
    }
    return nullptr;
}

void register_sdl_ttf(const std::string& path, int height) {
    TTF_Font* font = open_matching(path, height);
    if (font == nullptr) {
        std::fprintf(stderr, "SDL2_ttf cannot open %s\n", path.c_str());
        return;
    }
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kCanvasWidth, kCanvasHeight, 32,
                                                         SDL_PIXELFORMAT_ARGB8888);
    benchmark::RegisterBenchmark(name("TTF_RenderUTF8_Blended+blit", height).c_str(),
                                 [=](benchmark::State& state) {
                                     const SDL_Color white = {255, 255, 255, 255};
                                     for (auto _ : state) {
                                         SDL_Surface* line =
                                             TTF_RenderUTF8_Blended(font, kLine, white);
                                         SDL_Rect at = {4, 4, 0, 0};
                                         SDL_BlitSurface(line, nullptr, target, &at);
                                         SDL_FreeSurface(line);
                                         benchmark::ClobberMemory();
                                     }
                                 })
        ->Unit(benchmark::kMicrosecond);
}

void print_ratios(const std::map<std::string, double>& times) {
    std::printf(
        "\nSDL2_ttf blended rendering plus blit, over drawtext, least processor time "
        "(goal: at least 2)\n");
    for (int height : kHeights) {
        const auto ours = times.find(name("drawtext", height));
        const auto theirs = times.find(name("TTF_RenderUTF8_Blended+blit", height));
        if (ours == times.end() || theirs == times.end()) continue;
        std::printf("%3d px  40 characters, same line    %6.2f\n", height,
                    theirs->second / ours->second);
        const auto changing = times.find(name("drawtext_changing", height));
        if (changing == times.end()) continue;
        std::printf("%3d px  40 characters, changing line %6.2f\n", height,
                    theirs->second / changing->second);
    }
}

}  // namespace

int main(int argc, char** argv) {
    testsupport::preparewindowlesscontext(640, 480);
    if (TTF_Init() != 0) return 1;
    std::optional<host::gdi::text::FontFile> file;
    {
        std::lock_guard lock(host::gdi::text::text_mutex());
        file = host::gdi::text::match_family(host::gdi::text::kDefaultFamily, false, false);
    }
    if (!file) return 1;
    for (int height : kHeights) {
        register_drawtext(height);
        register_changing_drawtext(height);
        register_sdl_ttf(file->path, height);
    }
    return runwithleasttimes(argc, argv, print_ratios);
}

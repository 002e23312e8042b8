// Speed of whole thin ellipses, flat and round, printed at the end as ratios against a memset of
// the pixels each one draws: a cost linear in the pixels drawn keeps the ratio flat as the box
// grows.
#include <benchmark/benchmark.h>

#include "bench/default_arguments.h"
#include "bench/least_time_reporter.h"
#include "bench/top_down_dib.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/win32.h"

namespace {

struct Shape {
    const char* name;
    int width;
    int height;
};

const Shape kShapes[] = {
    {"flat/4096x4", 4096, 4},   {"flat/16384x4", 16384, 4}, {"flat/65536x4", 65536, 4},
    {"flat/65536x3", 65536, 3}, {"round/512", 512, 512},    {"round/2048", 2048, 2048},
};

// A memory device context over a top-down DIB section with a one-pixel pen selected.
struct Canvas {
    Canvas(int width, int height) {
        dc = CreateCompatibleDC(nullptr);
        const BITMAPINFO info = topdowndib(width, height);
        void* bits = nullptr;
        SelectObject(dc, CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        const LOGPEN pen = {PS_SOLID, {1, 0}, 0x00FFFFFF};
        SelectObject(dc, CreatePenIndirect(&pen));
        pixels = static_cast<uint32_t*>(bits);
        words = static_cast<size_t>(width) * height;
    }
    // How many pixels the last ellipse drew.
    size_t drawn() const {
        size_t n = 0;
        for (size_t i = 0; i < words; ++i) n += pixels[i] != 0 ? 1 : 0;
        return n;
    }
    HDC dc;
    uint32_t* pixels = nullptr;
    size_t words = 0;
};

// Pixels drawn per shape, counted once before the runs.
std::map<std::string, size_t>& drawn_counts() {
    static std::map<std::string, size_t> counts;
    return counts;
}

void register_shape(const Shape& shape) {
    auto canvas = std::make_shared<Canvas>(shape.width, shape.height);
    Arc(canvas->dc, 0, 0, shape.width, shape.height, 0, 0, 0, 0);
    const size_t drawn = canvas->drawn();
    drawn_counts()[shape.name] = drawn;
    benchmark::RegisterBenchmark((std::string("Arc/") + shape.name).c_str(), [=](benchmark::State&
                                                                                     state) {
        for (auto _ : state) {
            Arc(canvas->dc, 0, 0, shape.width, shape.height, 0, 0, 0, 0);
            benchmark::ClobberMemory();
        }
    })->Unit(benchmark::kMicrosecond);
    auto words = std::make_shared<std::vector<uint32_t>>(drawn);
    benchmark::RegisterBenchmark((std::string("memset/") + shape.name).c_str(),
                                 [=](benchmark::State& state) {
                                     for (auto _ : state) {
                                         std::memset(words->data(), 0xFF, drawn * 4);
                                         benchmark::ClobberMemory();
                                     }
                                 })
        ->Unit(benchmark::kMicrosecond);
}

void print_ratios(const std::map<std::string, double>& times) {
    std::printf(
        "\nLeast processor time of a whole ellipse against memset of the pixels it draws\n");
    for (const Shape& shape : kShapes) {
        const auto arc = times.find(std::string("Arc/") + shape.name);
        const auto baseline = times.find(std::string("memset/") + shape.name);
        if (arc == times.end() || baseline == times.end()) continue;
        std::printf("%-16s %8zu pixels %10.1f\n", shape.name, drawn_counts()[shape.name],
                    arc->second / baseline->second);
    }
}

}  // namespace

int main(int argc, char** argv) {
    for (const Shape& shape : kShapes) register_shape(shape);
    return runwithleasttimes(argc, argv, print_ratios);
}

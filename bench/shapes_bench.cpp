// Speed of the fills and lines, printed at the end as ratios: FillRect of a whole surface and
// filled ellipses and polygons against memset of their bounding box, 10 000 random one-pixel lines
// against a plain Bresenham loop writing the same pixels.
#include <benchmark/benchmark.h>

#include "bench/least_time_reporter.h"
#include "bench/top_down_dib.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "host/win32.h"

namespace {

// A memory device context over a top-down DIB section with a solid brush and no pen.
struct Canvas {
    // The DIB section, a one-pixel white pen and a solid brush are all selected into one memory
    // DC; pixels points at the section's bits, whose rows run top-down because topdowndib gives a
    // negative height.
    Canvas(int width, int height) : width(width), height(height) {
        dc = CreateCompatibleDC(nullptr);
        const BITMAPINFO info = topdowndib(width, height);
        void* bits = nullptr;
        SelectObject(dc, CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        const LOGPEN pen = {PS_SOLID, {1, 0}, 0x00FFFFFF};
        SelectObject(dc, CreatePenIndirect(&pen));
        const LOGBRUSH brush = {BS_SOLID, 0x00336699, 0};
        SelectObject(dc, CreateBrushIndirect(&brush));
        pixels = static_cast<uint32_t*>(bits);
    }
    // Swaps the white pen for a null pen and deletes the pen it replaces, so Ellipse and Polygon
    // fill with the brush alone; the line canvas never calls it and draws with the white pen.
    void no_pen() {
        const LOGPEN pen = {PS_NULL, {1, 0}, 0};
        DeleteObject(SelectObject(dc, CreatePenIndirect(&pen)));
    }
    int width;
    int height;
    HDC dc;
    uint32_t* pixels = nullptr;
};

struct Size {
    const char* name;
    int width;
    int height;
};

// print_ratios walks this same table, so an entry added here gets both its benchmarks and its
// ratios.
const Size kSizes[] = {{"640x480", 640, 480}, {"1920x1080", 1920, 1080}};

// The buffer is made once at registration, and the shared_ptr captured by value keeps it alive
// until the benchmark runs. For 640x480, bytes is 640 * 480 * 4 = 1 228 800, which is 307 200
// words.
void register_memset(const std::string& name, size_t bytes) {
    auto words = std::make_shared<std::vector<uint32_t>>(bytes / 4);
    benchmark::RegisterBenchmark(("memset/" + name).c_str(), [=](benchmark::State& state) {
        for (auto _ : state) {
            std::memset(words->data(), 0x5A, bytes);
            benchmark::ClobberMemory();
        }
    })->Unit(benchmark::kMicrosecond);
}

template <class Draw>
void register_drawing(const std::string& name, std::shared_ptr<Canvas> canvas, Draw draw) {
    benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State& state) {
        for (auto _ : state) {
            draw(*canvas);
            benchmark::ClobberMemory();
        }
    })->Unit(benchmark::kMicrosecond);
}

// The three fills of one size share one canvas, which has no pen, and are measured against a
// memset of the same pixel bytes.
void register_fills(const Size& size) {
    const std::string name = size.name;
    auto canvas = std::make_shared<Canvas>(size.width, size.height);
    canvas->no_pen();
    const RECT all = {0, 0, size.width, size.height};
    register_drawing("FillRect/" + name, canvas, [=](Canvas& c) {
        FillRect(c.dc, &all, static_cast<HBRUSH>(GetCurrentObject(c.dc, OBJ_BRUSH)));
    });
    register_drawing("Ellipse/" + name, canvas,
                     [=](Canvas& c) { Ellipse(c.dc, 0, 0, size.width, size.height); });
    auto polygon = std::make_shared<std::vector<POINT>>();
    // The 64 points lie on the ellipse inscribed in the surface, and y uses 1 - sin so that a
    // rising angle moves up the top-down surface. At 640x480, i = 0 gives (640, 240), and i = 16
    // (a quarter turn) gives (320, 0).
    for (int i = 0; i < 64; ++i) {
        const double a = i * 2 * 3.141592653589793 / 64;
        polygon->push_back({static_cast<LONG>(size.width / 2.0 * (1 + std::cos(a))),
                            static_cast<LONG>(size.height / 2.0 * (1 - std::sin(a)))});
    }
    register_drawing("Polygon64/" + name, canvas,
                     [=](Canvas& c) { Polygon(c.dc, polygon->data(), 64); });
    register_memset(name, static_cast<size_t>(size.width) * size.height * 4);
}

struct Segment {
    int x0, y0, x1, y1;
};

// The textbook loop, leaving out the last pixel as the platform does.
void bresenham(uint32_t* pixels, int stride, const Segment& s, uint32_t word) {
    const int dx = std::abs(s.x1 - s.x0);
    const int dy = -std::abs(s.y1 - s.y0);
    const int sx = s.x0 < s.x1 ? 1 : -1;
    const int sy = s.y0 < s.y1 ? 1 : -1;
    int error = dx + dy;
    int x = s.x0;
    int y = s.y0;
    // dy is kept negative, so error = dx + dy balances the two steps. Tracing (0,0) to (3,1): dx =
    // 3, dy = -1, error 2; the loop writes (0,0), (1,0) and (2,1), then stops on reaching (3,1)
    // without writing it. If both ends are equal, nothing is written.
    while (x != s.x1 || y != s.y1) {
        pixels[y * stride + x] = word;
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += sx;
        }
        if (twice <= dx) {
            error += dx;
            y += sy;
        }
    }
}

void register_lines() {
    auto segments = std::make_shared<std::vector<Segment>>();
    // The fixed seed gives the same 10 000 segments on each run, and both line benchmarks share
    // them; every end lies inside 640x480, so bresenham's index stays within the buffer.
    std::mt19937 random(5);
    std::uniform_int_distribution<int> x(0, 639);
    std::uniform_int_distribution<int> y(0, 479);
    for (int i = 0; i < 10000; ++i)
        segments->push_back({x(random), y(random), x(random), y(random)});
    auto canvas = std::make_shared<Canvas>(640, 480);
    // Each segment gets one MoveToEx and one LineTo, drawn with the canvas's white pen, the same
    // word bresenham writes.
    register_drawing("LineTo/10000", canvas, [=](Canvas& c) {
        for (const Segment& s : *segments) {
            MoveToEx(c.dc, s.x0, s.y0, nullptr);
            LineTo(c.dc, s.x1, s.y1);
        }
    });
    auto plain = std::make_shared<std::vector<uint32_t>>(640 * 480);
    benchmark::RegisterBenchmark("Bresenham/10000", [=](benchmark::State& state) {
        for (auto _ : state) {
            for (const Segment& s : *segments) bresenham(plain->data(), 640, s, 0x00FFFFFF);
            benchmark::ClobberMemory();
        }
    })->Unit(benchmark::kMicrosecond);
}

// Prints name's least time divided by baseline's, where above 1 means slower. If either was not
// run, for instance because a command-line filter left it out, the line is skipped.
void print_ratio(const std::map<std::string, double>& times, const std::string& name,
                 const std::string& baseline) {
    const auto a = times.find(name);
    const auto b = times.find(baseline);
    if (a == times.end() || b == times.end()) return;
    std::printf("%-22s / %-18s %6.2f\n", name.c_str(), baseline.c_str(), a->second / b->second);
}

void print_ratios(const std::map<std::string, double>& times) {
    std::printf("\nLeast processor time against its baseline\n");
    for (const Size& size : kSizes) {
        // These names must match the ones register_fills and register_memset build, or print_ratio
        // finds nothing.
        const std::string base = std::string("memset/") + size.name;
        for (const char* shape : {"FillRect/", "Ellipse/", "Polygon64/"}) {
            print_ratio(times, shape + std::string(size.name), base);
        }
    }
    print_ratio(times, "LineTo/10000", "Bresenham/10000");
}

}  // namespace

// Registration comes first, because runwithleasttimes initialises the library and runs whatever
// has been registered by then.
int main(int argc, char** argv) {
    for (const Size& size : kSizes) register_fills(size);
    register_lines();
    return runwithleasttimes(argc, argv, print_ratios);
}

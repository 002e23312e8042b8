// Speed of BitBlt and StretchBlt between two 1920 x 1080 DIB sections, printed at the end as
// ratios against memcpy of the same bytes in the same run, fast paths and reference alike.
#include <benchmark/benchmark.h>

#include "bench/default_arguments.h"
#include "bench/least_time_reporter.h"
#include "bench/top_down_dib.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "host/pixels/fast_paths.h"
#include "host/win32.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
// One frame of 32-bit pixels: 1920 x 1080 x 4 = 8,294,400 bytes, the amount both the memcpy
// baseline and each full-surface blit move.
constexpr size_t kBytes = size_t{kWidth} * kHeight * 4;

// A memory device context over a top-down 1920 x 1080 DIB section.
struct Surface {
    // Every byte of the section is set to the fill, so the source holds 0x5A bytes and the
    // destination starts at zero, and the memset covers exactly the kBytes that kBytes counts.
    explicit Surface(int fill) {
        dc = CreateCompatibleDC(nullptr);
        const BITMAPINFO info = topdowndib(kWidth, kHeight);
        bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        stock = SelectObject(dc, bitmap);
        std::memset(bits, fill, kBytes);
    }
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ stock;
    void* bits = nullptr;
};

// Made once and kept for the run, so that every benchmark touches memory already mapped.
Surface& source() {
    // A function-local static is built on its first call, which falls inside whichever benchmark
    // runs first; every later call returns the same surface.
    static Surface surface(0x5A);
    return surface;
}
Surface& destination() {
    static Surface surface(0x00);
    return surface;
}

struct Operation {
    const char* name;
    DWORD rop;
};

const Operation kOperations[] = {
    {"SRCCOPY", SRCCOPY}, {"SRCINVERT", SRCINVERT}, {"PATINVERT", PATINVERT},
    {"PATCOPY", PATCOPY}, {"PSDPxax", 0x00B8074A},
};

void register_all() {
    benchmark::RegisterBenchmark("memcpy", [](benchmark::State& state) {
        for (auto _ : state) {
            std::memcpy(destination().bits, source().bits, kBytes);
            benchmark::ClobberMemory();
        }
    })->Unit(benchmark::kMicrosecond);
    // Each operation is registered twice, once per path, so the run names differ only in the
    // "fast/" or "reference/" part.
    for (const bool fast : {true, false}) {
        const std::string path = fast ? "fast/" : "reference/";
        for (const Operation& op : kOperations) {
            benchmark::RegisterBenchmark(("BitBlt/" + path + op.name).c_str(), [=](benchmark::State&
                                                                                       state) {
                // Each run sets the switch itself before its timing loop, so whatever order the
                // runs come in, a run always measures the path its name says.
                host::pixels::set_fast_paths(fast);
                for (auto _ : state) {
                    BitBlt(destination().dc, 0, 0, kWidth, kHeight, source().dc, 0, 0, op.rop);
                    benchmark::ClobberMemory();
                }
            })->Unit(benchmark::kMicrosecond);
        }
        // The top-left 960 x 540 quarter of the source is stretched over the whole destination, so
        // each source pixel covers two by two destination pixels.
        benchmark::RegisterBenchmark(("StretchBlt/" + path + "double").c_str(),
                                     [=](benchmark::State& state) {
                                         host::pixels::set_fast_paths(fast);
                                         for (auto _ : state) {
                                             StretchBlt(destination().dc, 0, 0, kWidth, kHeight,
                                                        source().dc, 0, 0, kWidth / 2, kHeight / 2,
                                                        SRCCOPY);
                                             benchmark::ClobberMemory();
                                         }
                                     })
            ->Unit(benchmark::kMicrosecond);
    }
}

void print_ratios(const std::map<std::string, double>& times) {
    // When memcpy did not run, for example because a filter left it out, there is no baseline and
    // nothing is printed.
    const auto baseline = times.find("memcpy");
    if (baseline == times.end()) return;
    std::printf(
        "\nLeast processor time against memcpy of the same %zu bytes (goal for the fast "
        "SRCCOPY: at most 1.25)\n",
        kBytes);
    // std::map iterates in name order, so every BitBlt line comes before the StretchBlt lines,
    // with fast ahead of reference.
    for (const auto& [name, time] : times) {
        // rfind with position 0 is a prefix test; it keeps the baseline itself, whose ratio would
        // be 1, out of the table.
        if (name.rfind("memcpy", 0) == 0) continue;
        std::printf("%-32s %8.3f\n", name.c_str(), time / baseline->second);
    }
}

}  // namespace

int main(int argc, char** argv) {
    register_all();
    return runwithleasttimes(argc, argv, print_ratios);
}

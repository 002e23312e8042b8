// How the program feels: key latency from the display to waitkey, the lateness of waitfps
// frames, the processor time of a program idling in waitkey, and presentframe against memcpy.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "host/headless.h"
#include "runtime/core/graph_context.h"
#include "runtime/graphics.h"
#include "runtime/window/presentation.h"

namespace {

using Clock = std::chrono::steady_clock;

double ms_between(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

double percentile(std::vector<double> samples, double p) {
    std::sort(samples.begin(), samples.end());
    size_t i = static_cast<size_t>(p * static_cast<double>(samples.size() - 1) + 0.5);
    return samples[std::min(i, samples.size() - 1)];
}

double process_cpu_seconds() {
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// From the key entering the display to waitkey's return on the user thread.
void BM_KeyLatency(benchmark::State& state) {
    std::vector<double> samples;
    for (auto _ : state) {
        std::atomic<Clock::time_point> typed{};
        std::thread person([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
            typed = Clock::now();
            headless::type_key('A', L"a");
        });
        waitkey();
        Clock::time_point returned = Clock::now();
        person.join();
        samples.push_back(ms_between(typed.load(), returned));
        headless::wait_idle();
        while (readkeycode() != 0) {
        }
    }
    state.counters["median_ms"] = percentile(samples, 0.5);
    state.counters["p99_ms"] = percentile(samples, 0.99);
}
BENCHMARK(BM_KeyLatency)->Iterations(300)->Unit(benchmark::kMillisecond);

// How late waitfps(60) returns against the frame it was scheduled for.
void BM_WaitfpsLateness(benchmark::State& state) {
    std::vector<double> lateness;
    waitfps(60);
    for (auto _ : state) {
        waitfps(60);
        double now = clockseconds() * 1000.0;
        lateness.push_back(now - zorcontext->waitfps_base);
    }
    state.counters["median_ms"] = percentile(lateness, 0.5);
    state.counters["p99_ms"] = percentile(lateness, 0.99);
    state.counters["worst_ms"] = *std::max_element(lateness.begin(), lateness.end());
}
BENCHMARK(BM_WaitfpsLateness)->Iterations(300)->Unit(benchmark::kMillisecond);

// The share of one core the whole program uses while it waits 5 s for a key.
void BM_IdleWaitkeyCpu(benchmark::State& state) {
    double share = 0;
    for (auto _ : state) {
        std::thread person([] {
            std::this_thread::sleep_for(std::chrono::seconds(5));
            headless::type_key('A', L"a");
        });
        double cpu_before = process_cpu_seconds();
        Clock::time_point before = Clock::now();
        waitkey();
        double wall = ms_between(before, Clock::now()) / 1000.0;
        share = (process_cpu_seconds() - cpu_before) / wall;
        person.join();
    }
    state.counters["core_share_percent"] = share * 100.0;
}
BENCHMARK(BM_IdleWaitkeyCpu)->Iterations(1)->Unit(benchmark::kSecond);

// presentframe of the whole graph, against memcpy of the same pixels.
void BM_Presentframe(benchmark::State& state) {
    initgraph(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), 0);
    for (auto _ : state) presentframe();
    state.SetBytesProcessed(state.iterations() * state.range(0) * state.range(1) * 4);
}
BENCHMARK(BM_Presentframe)->Args({640, 480})->Args({1920, 1080});

void BM_MemcpyOfTheGraph(benchmark::State& state) {
    size_t bytes = static_cast<size_t>(state.range(0) * state.range(1) * 4);
    std::vector<uint8_t> from(bytes, 1), to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
}
BENCHMARK(BM_MemcpyOfTheGraph)->Args({640, 480})->Args({1920, 1080});

}  // namespace

int main(int argc, char** argv) {
    headless::use();
    initgraph(640, 480, 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

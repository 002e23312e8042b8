// A console reporter that also keeps the least processor time per iteration of each benchmark
// over its repetitions: on a shared machine that is the run least disturbed by other programs,
// and the ratios printed at the end are taken from it.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "bench/default_arguments.h"

class LeastTimeReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration) continue;
            const double time = run.GetAdjustedCPUTime();
            auto [entry, added] = times.emplace(run.benchmark_name(), time);
            if (!added && time < entry->second) entry->second = time;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

// Runs the registered benchmarks with the default command line and hands the least times to
// print, which sets them against their baselines.
template <class PrintRatios>
int runwithleasttimes(int argc, char** argv, PrintRatios print) {
    std::vector<char*> args = withdefaults(argc, argv);
    int count = static_cast<int>(args.size()) - 1;
    benchmark::Initialize(&count, args.data());
    LeastTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    print(reporter.times);
    benchmark::Shutdown();
    return 0;
}

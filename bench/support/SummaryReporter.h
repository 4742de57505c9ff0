#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

// The console output, plus what each run measured kept by name, so a benchmark program
// can end with the ratios between runs of the same invocation. With repetitions the least
// value of each is kept: on a shared machine the quietest repetition is the truest.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
            std::map<std::string, double>& values = _values[run.run_name.str()];
            keepLeast(values, "cpu_time", run.GetAdjustedCPUTime());
            for (const auto& [name, counter] : run.counters) keepLeast(values, name, counter.value);
        }
    }

    // The named counter (or "cpu_time", in the run's time unit) of a run; 0 if it did not run.
    double value(const std::string& run, const std::string& counter) const {
        auto found = _values.find(run);
        if (found == _values.end()) return 0.0;
        auto value = found->second.find(counter);
        return value == found->second.end() ? 0.0 : value->second;
    }

    static double ratio(double numerator, double denominator) {
        return denominator > 0.0 ? numerator / denominator : 0.0;
    }

private:
    static void keepLeast(std::map<std::string, double>& values, const std::string& name,
                          double value) {
        auto [slot, added] = values.emplace(name, value);
        if (!added && value < slot->second) slot->second = value;
    }

    std::map<std::string, std::map<std::string, double>> _values;
};

// Runs the registered benchmarks through `reporter`, then `summarise`.
template <typename Summary>
int runWithSummary(int argc, char** argv, SummaryReporter& reporter, Summary summarise) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    summarise();
    std::fflush(stdout);
    return 0;
}

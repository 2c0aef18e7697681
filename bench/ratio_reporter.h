#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tessaline::bench {

// The console report, keeping each benchmark's time per iteration so that a program can print
// the ratio of two of them measured in the same run.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // Names carry their arguments ("BM_ReadTable/min_time:2.000"); keep the function name.
        // With repetitions, the mean stands for the benchmark (not the deviation rows).
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "mean") continue;
            const std::string name = run.benchmark_name();
            seconds_[name.substr(0, name.find('/'))] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // "a / b: ratio" for two benchmarks that ran.
    void printRatio(const std::string& label, const std::string& a, const std::string& b) const {
        const auto x = seconds_.find(a);
        const auto y = seconds_.find(b);
        if (x != seconds_.end() && y != seconds_.end())
            std::printf("%s: %.2f\n", label.c_str(), x->second / y->second);
    }

  private:
    std::map<std::string, double> seconds_;
};

}  // namespace tessaline::bench

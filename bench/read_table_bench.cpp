// read_table_bench FILE [benchmark flags]
//
// Times readTable on FILE against the floor: a quote-aware tokenizer loop over the same bytes
// that counts rows and fields and stores nothing. Prints both, in MB/s, and their ratio.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "bench/bench_files.h"
#include "intake/read_table.h"

namespace {

std::string gBytes;
std::string gName;

struct Counts {
    std::size_t rows = 0;
    std::size_t fields = 0;
};

Counts tokenizeFloor(const std::string& text) {
    Counts counts;
    bool inQuotes = false;
    for (const char c : text) {
        if (c == '"') {
            inQuotes = !inQuotes;
        } else if (!inQuotes) {
            if (c == ',') ++counts.fields;
            if (c == '\n') {
                ++counts.fields;
                ++counts.rows;
            }
        }
    }
    return counts;
}

void BM_TokenizerFloor(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(tokenizeFloor(gBytes));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * gBytes.size()));
}
BENCHMARK(BM_TokenizerFloor)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_ReadTable(benchmark::State& state) {
    for (auto _ : state) {
        auto table = tessaline::readTable(gBytes, gName, tessaline::kUserFileMaxBytes);
        benchmark::DoNotOptimize(table.rowCount());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * gBytes.size()));
}
BENCHMARK(BM_ReadTable)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Keeps each benchmark's time per iteration so the ratio can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // Names carry their arguments ("BM_ReadTable/min_time:2.000"); keep the function name.
        for (const Run& run : runs) {
            const std::string name = run.benchmark_name();
            seconds_[name.substr(0, name.find('/'))] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    double time(const std::string& name) const { return seconds_.at(name); }

private:
    std::map<std::string, double> seconds_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: read_table_bench FILE [benchmark flags]\n");
        return 2;
    }
    gBytes = tessaline::bench::readWholeFile(argv[1]);
    gName = tessaline::bench::baseName(argv[1]);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("readTable / floor: %.2f\n",
                reporter.time("BM_ReadTable") / reporter.time("BM_TokenizerFloor"));
    benchmark::Shutdown();
    return 0;
}

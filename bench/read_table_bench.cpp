// read_table_bench FILE [benchmark flags]
//
// Times readTable on FILE against the floor: a quote-aware tokenizer loop over the same bytes
// that counts rows and fields and stores nothing. Prints both, in MB/s, and their ratio.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench/bench_files.h"
#include "bench/ratio_reporter.h"
#include "intake/read_table.h"
#include "platform/memory/heap_policy.h"

namespace {

tessaline::SharedText gBytes;
std::string gName;

struct Counts {
    std::size_t rows = 0;
    std::size_t fields = 0;
};

Counts tokenizeFloor(std::string_view text) {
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
    for (auto _ : state) benchmark::DoNotOptimize(tokenizeFloor(gBytes.view()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * gBytes.view().size()));
}
BENCHMARK(BM_TokenizerFloor)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_ReadTable(benchmark::State& state) {
    for (auto _ : state) {
        auto table = tessaline::readTable(gBytes, gName, tessaline::kUserFileMaxBytes);
        benchmark::DoNotOptimize(table.rowCount());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * gBytes.view().size()));
}
BENCHMARK(BM_ReadTable)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // As the programs that read and search do.
    tessaline::keepHeapTop();
    if (argc != 2) {
        std::fprintf(stderr, "usage: read_table_bench FILE [benchmark flags]\n");
        return 2;
    }
    gBytes = tessaline::SharedText::fromString(tessaline::bench::readWholeFile(argv[1]));
    gName = tessaline::bench::baseName(argv[1]);
    tessaline::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("readTable / floor", "BM_ReadTable", "BM_TokenizerFloor");
    benchmark::Shutdown();
    return 0;
}

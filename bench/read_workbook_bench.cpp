// read_workbook_bench WORKBOOK.xlsx SAME_ROWS.csv [benchmark flags]
//
// Times readTable on a workbook against readTable on the same rows as CSV, in one run, and
// prints their ratio.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench/bench_files.h"
#include "bench/ratio_reporter.h"
#include "intake/read_table.h"

namespace {

tessaline::SharedText gWorkbook;
tessaline::SharedText gCsv;

void BM_ReadWorkbook(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(tessaline::readTable(gWorkbook, "ledger.xlsx", tessaline::kUserFileMaxBytes).rowCount());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * gWorkbook.view().size()));
}
BENCHMARK(BM_ReadWorkbook)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_ReadCsv(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(tessaline::readTable(gCsv, "ledger.csv", tessaline::kUserFileMaxBytes).rowCount());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * gCsv.view().size()));
}
BENCHMARK(BM_ReadCsv)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: read_workbook_bench WORKBOOK.xlsx SAME_ROWS.csv [benchmark flags]\n");
        return 2;
    }
    gWorkbook = tessaline::SharedText::fromString(tessaline::bench::readWholeFile(argv[1]));
    gCsv = tessaline::SharedText::fromString(tessaline::bench::readWholeFile(argv[2]));
    tessaline::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("workbook / CSV", "BM_ReadWorkbook", "BM_ReadCsv");
    benchmark::Shutdown();
    return 0;
}

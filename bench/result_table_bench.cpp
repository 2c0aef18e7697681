// result_table_bench LEDGER.csv [benchmark flags]
//
// The result table's work on the pairs the ledger gives (32,202 for the 200,000-row ledger):
// a search keystroke without a sort and with one (the search, then the matching rows put in
// the sort's order), the first sort by each kind of column (reading the keys) and a reversal
// (ordering the ranks already read).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "analysis/column_mapping.h"
#include "analysis/duplicates/find_duplicates.h"
#include "bench/bench_files.h"
#include "bench/ratio_reporter.h"
#include "core/tool_definition.h"
#include "intake/intake_limits.h"
#include "intake/read_table.h"
#include "session/row_search.h"
#include "session/row_sort.h"

namespace {

using namespace tessaline;

std::shared_ptr<const AnalysisResult> gResult;

const ResultTable& pairs() { return gResult->tables.front(); }

// The columns as the duplicate search writes them.
constexpr std::size_t kRowsColumn = 0;
constexpr std::size_t kVendorColumn = 1;
constexpr std::size_t kDatesColumn = 3;
constexpr std::size_t kAmountColumn = 4;

// A query typed into the search field: a vendor word most rows do not hold.
constexpr const char* kQuery = "supp";

void BM_SearchKeystroke(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(rowsMatchingSearch(pairs(), kQuery).size());
}
BENCHMARK(BM_SearchKeystroke)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_SearchKeystrokeSorted(benchmark::State& state) {
    RowOrder order;
    const auto sorted = order.sorted(pairs(), {kAmountColumn, true});
    for (auto _ : state) {
        const auto matching = rowsMatchingSearch(pairs(), kQuery);
        benchmark::DoNotOptimize(inOrder(matching, sorted, pairs().rows.size()).size());
    }
}
BENCHMARK(BM_SearchKeystrokeSorted)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// A fresh order each time, so every sort reads its column's keys.
void firstSort(benchmark::State& state, std::size_t column) {
    for (auto _ : state) {
        RowOrder order;
        benchmark::DoNotOptimize(order.sorted(pairs(), {column, false}).size());
    }
}
void BM_FirstSortRows(benchmark::State& state) { firstSort(state, kRowsColumn); }
void BM_FirstSortVendor(benchmark::State& state) { firstSort(state, kVendorColumn); }
void BM_FirstSortDates(benchmark::State& state) { firstSort(state, kDatesColumn); }
void BM_FirstSortAmount(benchmark::State& state) { firstSort(state, kAmountColumn); }
BENCHMARK(BM_FirstSortRows)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_FirstSortVendor)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_FirstSortDates)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_FirstSortAmount)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_ReverseSortVendor(benchmark::State& state) {
    RowOrder order;
    order.sorted(pairs(), {kVendorColumn, false});
    bool descending = true;
    for (auto _ : state) {
        benchmark::DoNotOptimize(order.sorted(pairs(), {kVendorColumn, descending}).size());
        descending = !descending;
    }
}
BENCHMARK(BM_ReverseSortVendor)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: result_table_bench LEDGER.csv [benchmark flags]\n");
        return 2;
    }
    TableMap tables{{"pay", std::make_shared<const LoadedTable>(
                                readTable(SharedText::fromString(bench::readWholeFile(argv[1])),
                                          bench::baseName(argv[1]), kUserFileMaxBytes))}};
    OptionValues values;
    for (const OptionSpec& option : toolDefinition().options)
        values[std::string(option.id)] = std::string(option.defaultValue);
    autoMapColumns(values, tables);
    gResult = std::make_shared<const AnalysisResult>(findDuplicates(tables, values));
    std::printf("%zu pairs\n", pairs().rows.size());
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("search keystroke, sorted / unsorted", "BM_SearchKeystrokeSorted",
                        "BM_SearchKeystroke");
    benchmark::Shutdown();
    return 0;
}

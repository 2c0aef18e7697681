// find_duplicates_bench LEDGER.csv [benchmark flags]
//
// Times findDuplicates on the ledger against readTable of the same file, and on a hostile
// table made here: 200,000 payments of one amount spread over 2,000 vendor names; and on one of
// 100,000 payments each paid twice.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "analysis/column_mapping.h"
#include "analysis/duplicates/find_duplicates.h"
#include "bench/bench_files.h"
#include "bench/ratio_reporter.h"
#include "core/tool_definition.h"
#include "intake/read_table.h"
#include "platform/memory/heap_policy.h"

namespace {

using namespace tessaline;

tessaline::SharedText gLedgerBytes;
std::string gLedgerName;

struct Prepared {
    TableMap tables;
    OptionValues values;
};

Prepared prepare(SharedText bytes, const std::string& name) {
    Prepared prepared;
    prepared.tables["pay"] =
        std::make_shared<const LoadedTable>(readTable(bytes, name, kUserFileMaxBytes));
    for (const OptionSpec& option : toolDefinition().options)
        prepared.values[std::string(option.id)] = std::string(option.defaultValue);
    autoMapColumns(prepared.values, prepared.tables);
    return prepared;
}

// Every payment 100.00; vendors "Hostile Vendor 0" to "Hostile Vendor 1999" in turn; a fresh
// invoice number per row and dates over two years, so most same-vendor pairs are compared but
// few are reported.
std::string hostileCsv() {
    std::string csv = "vendor,invoice,date,amount\n";
    for (int i = 0; i < 200000; ++i) {
        const int day = 1 + (i * 7) % 28;
        const int month = 1 + (i / 28) % 12;
        csv += "Hostile Vendor " + std::to_string(i % 2000) + ",INV-" +
               std::to_string(i * 7919 % 1000003) + "," + std::to_string(2024 + (i % 2)) + "-" +
               (month < 10 ? "0" : "") + std::to_string(month) + "-" + (day < 10 ? "0" : "") +
               std::to_string(day) + ",100.00\n";
    }
    return csv;
}

void BM_ReadTable(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(
            readTable(gLedgerBytes, gLedgerName, kUserFileMaxBytes).rowCount());
}
BENCHMARK(BM_ReadTable)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_FindDuplicatesLedger(benchmark::State& state) {
    const Prepared prepared = prepare(gLedgerBytes, gLedgerName);
    std::size_t pairs = 0;
    for (auto _ : state)
        pairs = findDuplicates(prepared.tables, prepared.values).tables[0].rows.size();
    state.counters["pairs"] = static_cast<double>(pairs);
}
BENCHMARK(BM_FindDuplicatesLedger)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_FindDuplicatesHostile(benchmark::State& state) {
    const Prepared prepared = prepare(SharedText::fromString(hostileCsv()), "hostile.csv");
    std::size_t pairs = 0;
    for (auto _ : state)
        pairs = findDuplicates(prepared.tables, prepared.values).tables[0].rows.size();
    state.counters["pairs"] = static_cast<double>(pairs);
}
BENCHMARK(BM_FindDuplicatesHostile)->Unit(benchmark::kMillisecond)->Iterations(3);

// 100,000 payments each paid twice: 100,000 pairs, whose table, findings and ids cost the
// most a file within the row limit can make them cost against its search.
std::string twinsCsv() {
    std::string csv = "vendor,invoice,date,amount\n";
    for (int i = 0; i < 200000; ++i)
        csv += "Vendor " + std::to_string(i / 2) + ",INV-" + std::to_string(i / 2) + ",2024-05-0" +
               std::to_string(1 + i % 2) + "," + std::to_string(100 + i / 2) + ".25\n";
    return csv;
}

void BM_FindDuplicatesTwins(benchmark::State& state) {
    const Prepared prepared = prepare(SharedText::fromString(twinsCsv()), "twins.csv");
    std::size_t pairs = 0;
    for (auto _ : state) pairs = findDuplicates(prepared.tables, prepared.values).pairs.size();
    state.counters["pairs"] = static_cast<double>(pairs);
}
BENCHMARK(BM_FindDuplicatesTwins)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // As the programs that read and search do.
    tessaline::keepHeapTop();
    if (argc != 2) {
        std::fprintf(stderr, "usage: find_duplicates_bench LEDGER.csv [benchmark flags]\n");
        return 2;
    }
    gLedgerBytes = tessaline::SharedText::fromString(tessaline::bench::readWholeFile(argv[1]));
    gLedgerName = tessaline::bench::baseName(argv[1]);
    tessaline::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("findDuplicates / readTable on the ledger", "BM_FindDuplicatesLedger",
                        "BM_ReadTable");
    benchmark::Shutdown();
    return 0;
}

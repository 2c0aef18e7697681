// read_workbook_bench WORKBOOK.xlsx SAME_ROWS.csv [benchmark flags]
//
// Times readTable on a workbook against readTable on the same rows as CSV, in one run, and
// prints their ratio. Two more show where the workbook's time goes: inflating its sheet and
// shared strings alone (a floor), and inflating them while the XML scanner reads every token
// into a handler that keeps nothing (what the readers would pay without taking the plain cells
// and strings whole).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench/bench_files.h"
#include "bench/ratio_reporter.h"
#include "intake/read_table.h"
#include "intake/xlsx/plain_xml_scanner.h"
#include "intake/zip/zip_archive.h"
#include "platform/memory/heap_policy.h"

namespace {

tessaline::SharedText gWorkbook;
tessaline::SharedText gCsv;

void BM_ReadWorkbook(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(
            tessaline::readTable(gWorkbook, "ledger.xlsx", tessaline::kUserFileMaxBytes)
                .rowCount());
    state.SetBytesProcessed(
        static_cast<std::int64_t>(state.iterations() * gWorkbook.view().size()));
}
BENCHMARK(BM_ReadWorkbook)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_ReadCsv(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(
            tessaline::readTable(gCsv, "ledger.csv", tessaline::kUserFileMaxBytes).rowCount());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * gCsv.view().size()));
}
BENCHMARK(BM_ReadCsv)->Unit(benchmark::kMillisecond)->MinTime(3.0);

constexpr std::string_view kLargeParts[] = {"xl/worksheets/sheet1.xml", "xl/sharedStrings.xml"};

void BM_InflateLargeParts(benchmark::State& state) {
    for (auto _ : state) {
        tessaline::ZipArchive archive = tessaline::openArchive(gWorkbook.view());
        std::size_t bytes = 0;
        for (const std::string_view part : kLargeParts)
            tessaline::streamEntry(
                archive, part, [&](std::string_view piece) { return (bytes += piece.size()) > 0; });
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_InflateLargeParts)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// Takes every token and keeps nothing.
struct TokenCounter {
    std::size_t tokens = 0;
    bool startElement(std::string_view, std::span<const tessaline::XmlAttribute> attributes) {
        tokens += 1 + attributes.size();
        return true;
    }
    bool endElement(std::string_view) { return ++tokens > 0; }
    void text(std::string_view) { ++tokens; }
};

void BM_ScanLargeParts(benchmark::State& state) {
    for (auto _ : state) {
        tessaline::ZipArchive archive = tessaline::openArchive(gWorkbook.view());
        TokenCounter counter;
        for (const std::string_view part : kLargeParts) {
            tessaline::PlainXmlScanner scanner(counter);
            tessaline::streamEntry(archive, part,
                                   [&](std::string_view piece) { return scanner.feed(piece); });
            if (!scanner.finish()) state.SkipWithError("a large part is not plain XML");
        }
        benchmark::DoNotOptimize(counter.tokens);
    }
}
BENCHMARK(BM_ScanLargeParts)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // As the programs that read and search do.
    tessaline::keepHeapTop();
    if (argc != 3) {
        std::fprintf(stderr,
                     "usage: read_workbook_bench WORKBOOK.xlsx SAME_ROWS.csv [benchmark flags]\n");
        return 2;
    }
    gWorkbook = tessaline::SharedText::fromString(tessaline::bench::readWholeFile(argv[1]));
    gCsv = tessaline::SharedText::fromString(tessaline::bench::readWholeFile(argv[2]));
    tessaline::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("workbook / CSV", "BM_ReadWorkbook", "BM_ReadCsv");
    reporter.printRatio("inflating the sheet and shared strings alone / CSV",
                        "BM_InflateLargeParts", "BM_ReadCsv");
    reporter.printRatio("inflating and scanning them, keeping nothing / CSV", "BM_ScanLargeParts",
                        "BM_ReadCsv");
    benchmark::Shutdown();
    return 0;
}

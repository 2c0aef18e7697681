// The printable report: one self-contained HTML document holding the whole result.
#pragma once

#include <chrono>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "core/analysis_result.h"
#include "core/review_decisions.h"
#include "core/run_details.h"

namespace tessaline {

// The report lists at most this many findings and at most this many rows of each result table;
// the CSV export has all the pairs. A browser prints 2,000 of each (about 280 pages) in under half
// a minute, while the 32,000 findings of a 200,000-row ledger took it past 13 GB of memory without
// a page printed. The findings come most serious first, so the cut keeps the ones to check first.
inline constexpr std::size_t kReportFindingLimit = 2000;
inline constexpr std::size_t kReportRowLimit = 2000;

// Replaces & " ' < > / by entities; every other character is copied.
std::string escapeHtml(std::string_view text);

// The local date of the moment as YYYY-MM-DD.
std::string reportDate(std::chrono::system_clock::time_point moment);

// What the report shows besides the result itself.
struct ReportContext {
    // With a review applied, the decision on each of the result's pairs (null for one without):
    // the pairs' table gains a "Status" column and the report a "Review" section. Empty for none.
    std::span<const Decision* const> decisions;
    // Asked for: a "Run details" section at the end.
    const RunDetails* runDetails = nullptr;
};

// The report stamped with the given date text, and stamped with today's local date.
std::string buildReport(const AnalysisResult& result, std::string_view dateStamp,
                        const ReportContext& context = {});
std::string buildReport(const AnalysisResult& result, const ReportContext& context = {});

// The name the save dialog suggests for the report.
inline constexpr std::string_view kReportFileName = "tessaline-report.html";

}  // namespace tessaline

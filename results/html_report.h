// The printable report: one self-contained HTML document holding the whole result.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "core/analysis_result.h"

namespace tessaline {

// Each result table shows at most this many rows in the report; the CSV export has them all.
inline constexpr std::size_t kReportRowLimit = 2000;

// Replaces & " ' < > / by entities; every other character is copied.
std::string escapeHtml(std::string_view text);

// The local date of the moment as YYYY-MM-DD.
std::string reportDate(std::chrono::system_clock::time_point moment);

// The report stamped with the given date text, and stamped with today's local date.
std::string buildReport(const AnalysisResult& result, std::string_view dateStamp);
std::string buildReport(const AnalysisResult& result);

// The name the save dialog suggests for the report.
inline constexpr std::string_view kReportFileName = "tessaline-report.html";

}  // namespace tessaline

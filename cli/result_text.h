// The command line's two renderings of a result: a readable summary and JSON.
#pragma once

#include <cstddef>
#include <string>

#include "core/analysis_result.h"

namespace tessaline::cli {

// Findings the readable summary lists, as many as the application's results panel shows; the
// CSV and JSON outputs hold them all.
inline constexpr std::size_t kSummaryFindingLimit = 300;

// Metrics, the summary and the first findings, for a person at a terminal.
std::string readableSummary(const AnalysisResult& result, const std::string& fileName);

// The whole result: metrics, summary, findings, tables (with their row grades) and, when the
// search stopped early, the notice that says so ("incomplete", else null).
std::string resultJson(const AnalysisResult& result);

}  // namespace tessaline::cli

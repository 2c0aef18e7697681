// The command line's readable summary of a result.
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

}  // namespace tessaline::cli

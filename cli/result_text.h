// The command line's readable summary of a result.
#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "core/analysis_result.h"
#include "core/review_decisions.h"

namespace tessaline::cli {

// Findings the readable summary lists, as many as the application's results panel shows; the
// CSV and JSON outputs hold them all.
inline constexpr std::size_t kSummaryFindingLimit = 300;

// Metrics, the summary, the state of the review when decisions apply (one for each pair, null
// for one without; empty for none), and the first findings, for a person at a terminal.
std::string readableSummary(const AnalysisResult& result, const std::string& fileName,
                            std::span<const Decision* const> decisions = {});

}  // namespace tessaline::cli

// The command line's two renderings of a result: a readable summary and JSON.
#pragma once

#include <string>

#include "core/analysis_result.h"

namespace tessaline::cli {

// Metrics, the summary and the findings, for a person at a terminal.
std::string readableSummary(const AnalysisResult& result, const std::string& fileName);

// The whole result: metrics, summary, findings, tables (with their row grades) and, when the
// search stopped early, the notice that says so ("incomplete", else null).
std::string resultJson(const AnalysisResult& result);

}  // namespace tessaline::cli

// The JSON export of a whole result, as "tessaline scan --json" writes it.
#pragma once

#include <string>

#include "core/analysis_result.h"

namespace tessaline {

// The whole result: metrics, summary, findings, tables (with their row grades) and, when the
// search stopped early, the notice that says so ("incomplete", else null). One object on one
// line, ended with "\n"; strings escaped as JSON requires, other bytes (UTF-8 included) as
// they are.
std::string resultJson(const AnalysisResult& result);

}  // namespace tessaline

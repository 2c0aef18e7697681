// The JSON export of a whole result, as "tessaline scan --json" writes it.
#pragma once

#include <string>

#include "core/analysis_result.h"
#include "core/review_decisions.h"
#include "core/run_details.h"

namespace tessaline {

// What the JSON tells besides the result itself.
struct JsonContext {
    std::string_view fileName;                    // the payments file's, without its folder
    const CurrentDecisions* decisions = nullptr;  // of an applied review store
    const RunDetails* runDetails = nullptr;       // asked for: the "audit" member
};

// The whole result: metrics, summary, findings, tables (with their row grades), when the search
// stopped early the notice that says so ("incomplete", else null), and the pairs, each with its
// id, its two rows, grade, rule and reason, and its review status and note ("open" and "" with
// no decision), then the run details when asked for ("audit"). One object on one line, ended with "\n"; strings escaped as JSON requires,
// other bytes (UTF-8 included) as they are.
std::string resultJson(const AnalysisResult& result, const JsonContext& context = {});

}  // namespace tessaline

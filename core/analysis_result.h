// The result model: what the analysis returns and the results panel, the CSV export and the
// report show. Immutable values; the analysis builds a result once and nobody changes it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessaline {

// In order of rank: the first is the most serious.
enum class Severity { high, medium, low, info };

// How a metric's value reads: no colour, positive, caution, negative.
enum class Tone { neutral, good, warn, bad };

// "high", "medium", "low", "info": also the labels and style names of the exports.
std::string_view severityName(Severity severity);
std::string_view toneName(Tone tone);

struct Metric {
    std::string label;
    std::string value;
    Tone tone = Tone::neutral;
};

struct Finding {
    Severity severity = Severity::info;
    std::string title;
    std::string detail;
    std::string amount;  // already formatted money
};

struct ResultTable {
    std::string title;
    std::vector<std::string> columns;
    std::vector<std::vector<std::string>> rows;
    std::vector<std::optional<Severity>> rowSeverities;  // one per row; none for an ungraded row
};

struct AnalysisResult {
    std::vector<Metric> metrics;
    std::string summary;
    std::vector<Finding> findings;  // sorted by severity rank
    std::vector<ResultTable> tables;
    // Empty for a complete result; otherwise the sentence that says why the search stopped
    // early (it also ends the summary).
    std::string incompleteNotice;
};

}  // namespace tessaline

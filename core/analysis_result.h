// The result model: what the analysis returns and the results panel, the CSV export and the
// report show. Immutable values; the analysis builds a result once and nobody changes it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/review_decisions.h"
#include "core/table_rows.h"
#include "platform/memory/huge_pages.h"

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

// How a shown text was made: an English pattern with named placeholders ("{vendor}: possible
// duplicate") and where each argument's value stands in the text made from it. The interface
// translates the pattern and fills in the values; the exports keep the English text.
// Small, because every finding holds two: a scan reports tens of thousands of findings.
struct TextTemplate {
    static constexpr std::size_t kMaxArguments = 3;
    struct Argument {
        std::uint16_t nameBegin = 0;  // the name, without braces, as a place in the pattern
        std::uint16_t nameSize = 0;
        std::uint32_t begin = 0;  // the value, as a place in the text made
        std::uint32_t size = 0;
    };

    std::string_view pattern;  // a literal of the program, empty when the text has none
    std::array<Argument, kMaxArguments> arguments{};
    std::uint8_t argumentCount = 0;

    std::string_view name(const Argument& argument) const {
        return pattern.substr(argument.nameBegin, argument.nameSize);
    }

    // The arguments' names and values, in order, the values taken from the text made.
    std::vector<std::pair<std::string, std::string>> argumentsIn(std::string_view text) const;
};

// The text made by putting each argument's value in place of its "{name}" in the pattern (at
// most TextTemplate::kMaxArguments of them, named within the first 64 KiB of the pattern), with
// the template that remembers where each went.
struct FilledTemplate {
    std::string text;
    TextTemplate textTemplate;
};
FilledTemplate fillTemplate(
    std::string_view pattern,
    std::initializer_list<std::pair<std::string_view, std::string_view>> arguments);

// A pattern read once into its literal stretches and the places of its arguments, for a text
// made tens of thousands of times: fill gives what fillTemplate gives for the same pattern and
// arguments. The pattern must outlive it, as it must outlive every template made from it.
class TemplatePattern {
  public:
    // names: the arguments' names, in the order fill takes their values.
    TemplatePattern(std::string_view pattern, std::span<const std::string_view> names);
    TemplatePattern(std::string_view pattern, std::initializer_list<std::string_view> names)
        : TemplatePattern(pattern, std::span<const std::string_view>(names.begin(), names.size())) {
    }

    // values: one for each name, in the order of the names.
    FilledTemplate fill(std::span<const std::string_view> values) const;
    FilledTemplate fill(std::initializer_list<std::string_view> values) const {
        return fill(std::span<const std::string_view>(values.begin(), values.size()));
    }
    // The same in two steps, for a text kept with others: its size, then the text written at
    // out, which has room for that many bytes.
    std::size_t filledSize(std::span<const std::string_view> values) const;
    TextTemplate fillAt(std::span<const std::string_view> values, char* out) const;

  private:
    // A literal stretch of the pattern, and the argument that follows it, if any.
    struct Piece {
        std::string_view literal;
        std::optional<std::size_t> value;  // which of the values
        std::uint16_t nameBegin = 0;
        std::uint16_t nameSize = 0;
    };

    std::string_view pattern_;
    std::vector<Piece> pieces_;
};

// One finding, as views of texts that its list keeps.
struct Finding {
    Severity severity = Severity::info;
    std::string_view title;
    std::string_view detail;
    std::string_view amount;  // already formatted money
    TextTemplate titleTemplate{};
    TextTemplate detailTemplate{};
};

// The findings of a result, with every text kept in one text. A scan of a large ledger reports
// tens of thousands of findings, whose titles and details would otherwise each be a string
// made, copied and freed on its own.
class FindingList {
  public:
    FindingList() = default;
    FindingList(std::initializer_list<Finding> findings) { *this = findings; }
    FindingList& operator=(std::initializer_list<Finding> findings);

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    // A view valid while the list lives unchanged.
    Finding operator[](std::size_t index) const;

    using Iterator = PositionIterator < FindingList, Finding, &FindingList::operator[]>;
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, size()}; }

    // Room for this many findings and bytes of text in all.
    void reserve(std::size_t findings, std::size_t textBytes);
    // Adds a copy of the finding's texts, which must not be this list's own.
    void push_back(const Finding& finding);
    // Adds a finding whose title and detail are filled from their patterns straight into the
    // list's text, as TemplatePattern::fill would make them.
    struct FromPattern {
        const TemplatePattern& pattern;
        std::span<const std::string_view> values;
    };
    void add(Severity severity, FromPattern title, FromPattern detail, std::string_view amount);
    void clear();

  private:
    // A finding's texts follow those of the one before it: title, detail, amount.
    struct Entry {
        Severity severity;
        std::size_t titleEnd;
        std::size_t detailEnd;
        std::size_t amountEnd;
        TextTemplate titleTemplate;
        TextTemplate detailTemplate;
    };

    LargeString text_;
    LargeVector<Entry> entries_;
};

struct ResultTable {
    std::string title;
    std::vector<std::string> columns;
    TableRows rows;
    std::vector<std::optional<Severity>> rowSeverities;  // one per row; none for an ungraded row
};

// A pair of payments a result reports: what its row in the result's first table stands for.
struct ResultPair {
    std::uint32_t rowA = 0;  // the payments' rows in the loaded table, a first in file order
    std::uint32_t rowB = 0;
    std::string_view rule;  // the rule that flagged it, as a stable code: "same-invoice"
    PairId id = 0;          // from the two payments' content
};

struct AnalysisResult {
    std::vector<Metric> metrics;
    std::string summary;
    FindingList findings;  // sorted by severity rank
    std::vector<ResultTable> tables;
    // One for each row of the first table, in its order, for a result that lists pairs.
    std::vector<ResultPair> pairs;
    // Empty for a complete result; otherwise the sentence that says why the search stopped
    // early (it also ends the summary).
    std::string incompleteNotice;
    // The summary without the notice, and the notice.
    TextTemplate summaryTemplate;
    TextTemplate incompleteNoticeTemplate;
    // For a result of the standard rules that the application may suggest thorough checks for:
    // how many of its pairs thorough checks would not flag (none where that was not measured).
    // No export writes it.
    std::optional<std::size_t> pairsThoroughLeavesOut;
};

// Sets the result's summary and its notice of an incomplete list (empty for a complete one),
// which also ends the summary.
void setSummary(AnalysisResult& result, FilledTemplate summary, FilledTemplate notice);

// Adds an info finding: a title without arguments and a filled detail, with no amount.
void addInfoFinding(FindingList& findings, std::string_view title, const FilledTemplate& detail);

}  // namespace tessaline

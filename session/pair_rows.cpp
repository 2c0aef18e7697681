/*
 * Links result rows to rows of the loaded table and to findings. The row numbers in a cell are
 * turned into zero-based indices and checked against the table's size. Findings and rows carry no
 * reference to each other, so they are matched by position among those of equal severity, and only
 * after the counts per severity are found equal.
 */
#include "session/pair_rows.h"

#include <algorithm>
#include <array>

#include "session/row_sort.h"

namespace tessaline {
namespace {

// The file's first line is its header, so its first data row is row 2.
constexpr std::size_t kFirstDataRowNumber = 2;

// Only the size is used, for the count arrays below; severityIndex casts the enumerator to an
// index, so every Severity value must be less than it.
constexpr std::array kSeverities{Severity::high, Severity::medium, Severity::low, Severity::info};

std::size_t severityIndex(Severity severity) { return static_cast<std::size_t>(severity); }

// Compares the counts severity by severity; ungraded rows are not counted. Two high findings and
// one low go with rows graded high, none, low, high. False without a table, so callers may take
// tables.front() after a true result.
bool findingsFollowRows(const AnalysisResult& result) {
    if (result.tables.empty()) return false;
    const ResultTable& table = result.tables.front();
    std::array<std::size_t, kSeverities.size()> findings{};
    std::array<std::size_t, kSeverities.size()> rows{};
    for (const Finding& finding : result.findings) ++findings[severityIndex(finding.severity)];
    for (const auto& severity : table.rowSeverities)
        if (severity) ++rows[severityIndex(*severity)];
    return findings == rows;
}

std::optional<std::size_t> fileRowIndex(std::uint64_t rowNumber, std::size_t rowCount) {
    // The lower bound is tested first because the unsigned subtraction would wrap for 0 or 1. With
    // rowCount 3, numbers 2 to 4 give 0 to 2, and 5 gives none.
    if (rowNumber < kFirstDataRowNumber || rowNumber - kFirstDataRowNumber >= rowCount)
        return std::nullopt;
    return static_cast<std::size_t>(rowNumber - kFirstDataRowNumber);
}

}  // namespace

std::optional<PairRows> pairRowsOf(const ResultTable& table, std::size_t row,
                                   std::size_t rowCount) {
    const auto rowsColumn = std::find_if(
        table.columns.begin(), table.columns.end(),
        [](const std::string& name) { return columnKind(name) == ColumnKind::rowPair; });
    const auto column = static_cast<std::size_t>(rowsColumn - table.columns.begin());
    if (rowsColumn == table.columns.end() || row >= table.rows.size()) return std::nullopt;
    const auto cells = table.rows[row];
    // A row may have fewer cells than the table has columns.
    if (column >= cells.size()) return std::nullopt;
    const auto numbers = readRowNumberPair(cells[column]);
    if (!numbers) return std::nullopt;
    const auto first = fileRowIndex(numbers->first, rowCount);
    const auto second = fileRowIndex(numbers->second, rowCount);
    if (!first || !second) return std::nullopt;
    return PairRows{*first, *second};
}

// With findings high, high, low and rows graded low, high, none, high, finding 1 has one high
// before it: row 1 uses that up and row 3 is returned.
std::optional<std::size_t> rowOfFinding(const AnalysisResult& result, std::size_t finding) {
    if (finding >= result.findings.size() || !findingsFollowRows(result)) return std::nullopt;
    const Severity severity = result.findings[finding].severity;
    std::size_t before = 0;  // findings of the same severity before it
    for (std::size_t i = 0; i < finding; ++i)
        if (result.findings[i].severity == severity) ++before;
    const auto& severities = result.tables.front().rowSeverities;
    for (std::size_t row = 0; row < severities.size(); ++row) {
        if (severities[row] != severity) continue;
        if (before == 0) return row;
        --before;
    }
    return std::nullopt;
}

// The inverse of rowOfFinding: counts the rows of the same grade above this one, then skips as
// many findings of that severity.
std::optional<std::size_t> findingOfRow(const AnalysisResult& result, std::size_t row) {
    if (!findingsFollowRows(result)) return std::nullopt;
    const auto& severities = result.tables.front().rowSeverities;
    if (row >= severities.size() || !severities[row]) return std::nullopt;
    const Severity severity = *severities[row];
    const auto before = static_cast<std::size_t>(
        std::count(severities.begin(), severities.begin() + static_cast<std::ptrdiff_t>(row),
                   std::optional(severity)));
    std::size_t seen = 0;  // findings of the same severity passed
    for (std::size_t finding = 0; finding < result.findings.size(); ++finding) {
        if (result.findings[finding].severity != severity) continue;
        if (seen == before) return finding;
        ++seen;
    }
    return std::nullopt;
}

}  // namespace tessaline

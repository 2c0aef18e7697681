// What ties a result's rows to the rest of it: the two rows of the loaded table that a pair's
// row names, and the finding written for the same pair.
#pragma once

#include <cstddef>
#include <optional>

#include "core/analysis_result.h"

namespace tessaline {

// The indices in the loaded table of the two payments a result row pairs.
struct PairRows {
    std::size_t first = 0;
    std::size_t second = 0;
    bool operator==(const PairRows&) const = default;
};

// The pair named by the row's "Rows" cell ("2 & 4": file rows, the header being row 1, so the
// loaded table's rows 0 and 2); none when the table has no such column, the cell is not a pair
// or names a row past the loaded table's rowCount.
std::optional<PairRows> pairRowsOf(const ResultTable& table, std::size_t row, std::size_t rowCount);

// Findings and the rows of the result's first table go together when each severity has as many
// findings as graded rows: the k-th finding of a severity is then the k-th row graded with it,
// as findings are listed by severity rank with each grade in table order. None where they do
// not go together or the index is past the end.
std::optional<std::size_t> rowOfFinding(const AnalysisResult& result, std::size_t finding);
std::optional<std::size_t> findingOfRow(const AnalysisResult& result, std::size_t row);

}  // namespace tessaline

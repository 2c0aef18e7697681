// Sorting a result table's rows by one column. The cells are texts the core wrote, so each is
// read once into a key of its column's kind (a number, a date, a pair of row numbers, or text
// without case) and the keys of a column become ranks: sorting, reversing and filtering then
// compare small integers, never cell texts.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/dates.h"
#include "core/analysis_result.h"

namespace tessaline {

// How the cells of a result column compare.
enum class ColumnKind {
    text,     // case-insensitively
    amount,   // money as the core writes it: "-4,820.00"
    rowPair,  // "2 & 4": by the first row number, then the second
    date,     // "2024-03-01 / 2024-03-05": by the first date, then the second
};

// The kind of a column by its name, which is the core's English name whatever the interface
// language: "Amount", "Rows" and "Dates" as the duplicate search writes them; text otherwise.
ColumnKind columnKind(std::string_view columnName);

// The two row numbers of a "2 & 4" cell, or none when the cell is not two whole numbers
// joined by " & ".
struct RowNumberPair {
    std::uint64_t first = 0;
    std::uint64_t second = 0;
};
std::optional<RowNumberPair> readRowNumberPair(std::string_view cell);

// A cell read for sorting. Cells without a value of their column's kind (blank, or no number
// or date where one belongs) have none; they follow every cell with a value in either direction.
struct SortKey {
    bool hasValue = false;
    double first = 0;   // the amount, the first row number, the first date's day number
    double second = 0;  // the second row number or date; 0 where the kind has none
    std::string text;   // the lower-cased text, for text columns only

    std::weak_ordering operator<=>(const SortKey& other) const;
    bool operator==(const SortKey& other) const = default;
};

// dateOrder: the day/month order of the column's numeric dates (see detectDateOrder).
SortKey sortKey(ColumnKind kind, std::string_view cell, DateOrder dateOrder = DateOrder::automatic);

// The keys of one column of the table, in row order.
std::vector<SortKey> columnSortKeys(const ResultTable& table, std::size_t column);

// Which column the rows are sorted by, and which way.
struct RowSort {
    std::size_t column = 0;
    bool descending = false;
    bool operator==(const RowSort&) const = default;
};

// The orders of one table's rows, each column's cells read once: the first sort by a column
// reads its keys, a reversal or a later sort by it only orders their ranks. Holds no reference
// to the table; clear it when the table changes.
class RowOrder {
  public:
    // Every row index of the table, in the sort's order; rows that compare equal, and rows
    // without a value, keep the table's order among themselves.
    std::vector<std::size_t> sorted(const ResultTable& table, RowSort sort);
    void clear() { ranks_.clear(); }

  private:
    // Per column: each row's place among the column's distinct keys, kNoValue for no value.
    std::map<std::size_t, std::vector<std::uint32_t>> ranks_;
};

// The rows of matching (ascending indices) in the order of order (a permutation of all rows of
// a table of rowCount rows).
std::vector<std::size_t> inOrder(std::span<const std::size_t> matching,
                                 std::span<const std::size_t> order, std::size_t rowCount);

}  // namespace tessaline

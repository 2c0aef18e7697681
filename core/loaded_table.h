// LoadedTable: one table read from one input file, immutable once built.
//
// Stored once and compactly: the headers and column keys are held by the table, and a row's
// cells are spans into a CellStore, which points into the file's own text wherever it can. A
// row stores only the cells it has up to the header's width, so padding short rows costs
// nothing and a wide header cannot multiply the storage. Rows are read through TableRow views.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/cell_store.h"

namespace tessaline {

class LoadedTable;

// The number users see for the first data row: the header is row 1.
inline constexpr std::size_t kFirstDataRowNumber = 2;

// One data row: a view into its table, valid while the table lives.
class TableRow {
  public:
    TableRow(const LoadedTable& table, std::size_t index) : table_(&table), index_(index) {}

    // 2 for the first data row, then 3, 4, ... without gaps (the header is row 1).
    std::size_t rowNumber() const { return index_ + kFirstDataRowNumber; }
    // The trimmed cell of a column, or "" where the row is shorter than the header.
    std::string_view cell(std::size_t column) const;
    // The same for a column that may be missing: "" for none.
    std::string_view cell(const std::optional<std::size_t>& column) const {
        return column ? cell(*column) : "";
    }
    // The cell of the column with this key, or "" when no column has the key.
    std::string_view value(std::string_view columnKey) const;

  private:
    const LoadedTable* table_;
    std::size_t index_;
};

class LoadedTable {
  public:
    // Storage of the rows: the spans of the stored cells, row after row; rowStarts has one entry
    // per row plus a final one, each the index of the row's first span.
    struct Rows {
        CellStore store;
        LargeVector<CellSpan> cellSpans;
        LargeVector<std::uint32_t> rowStarts{0};
    };

    LoadedTable(std::string fileName, std::optional<std::string> sheetName,
                std::vector<std::string> headers, std::vector<std::string> columnKeys, Rows rows);

    const std::string& fileName() const { return fileName_; }
    // The worksheet that was read; absent for delimited text.
    const std::optional<std::string>& sheetName() const { return sheetName_; }
    const std::vector<std::string>& headers() const { return headers_; }
    const std::vector<std::string>& columnKeys() const { return columnKeys_; }
    // The position of the column with this key.
    std::optional<std::size_t> columnIndex(std::string_view columnKey) const;

    std::size_t rowCount() const { return rows_.rowStarts.size() - 1; }
    TableRow row(std::size_t index) const { return TableRow(*this, index); }

    // Where a row's stored cells lie, one span per column up to the last it has: a pass that
    // keeps several cells of a row for later reads them here at once, and later needs only
    // text(span), where reading the row again would wait for the row's entry and its span.
    std::span<const CellSpan> cellSpans(std::size_t row) const {
        const std::size_t first = rows_.rowStarts[row];
        return std::span<const CellSpan>(rows_.cellSpans)
            .subspan(first, rows_.rowStarts[row + 1] - first);
    }
    std::string_view text(CellSpan span) const { return rows_.store.text(span); }

  private:
    friend class TableRow;
    std::string_view cell(std::size_t row, std::size_t column) const {
        const std::size_t first = rows_.rowStarts[row];
        if (column >= rows_.rowStarts[row + 1] - first) return {};
        return rows_.store.text(rows_.cellSpans[first + column]);
    }

    std::string fileName_;
    std::optional<std::string> sheetName_;
    std::vector<std::string> headers_;
    std::vector<std::string> columnKeys_;
    std::vector<std::uint32_t> columnsByKey_;  // column positions sorted by key, for lookups
    Rows rows_;
};

inline std::string_view TableRow::cell(std::size_t column) const {
    return table_->cell(index_, column);
}

inline std::string_view TableRow::value(std::string_view columnKey) const {
    const auto column = table_->columnIndex(columnKey);
    return column ? cell(*column) : std::string_view();
}

}  // namespace tessaline

// CellGrid: the rows of cell texts that a file reader hands to intake.
//
// Stored compactly: a span per cell into a CellStore (the file's text where a cell stands in it
// unchanged, the store's own text otherwise) and the cell count through every row; no string
// object a cell. Readers build it a cell at a time; the row being built is "open" until it is
// ended or discarded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/cell_store.h"
#include "platform/memory/huge_pages.h"

namespace tessaline {

class CellGrid {
  public:
    CellGrid() = default;
    // A grid whose cells may be spans of this text.
    explicit CellGrid(SharedText source) : store_(std::move(source)) {}

    std::size_t rowCount() const { return rowEnds_.size(); }
    std::size_t cellCount(std::size_t row) const { return rowEnds_[row] - rowBegin(row); }
    // Requires row < rowCount() and column < cellCount(row).
    std::string_view cell(std::size_t row, std::size_t column) const {
        return store_.text(spans_[rowBegin(row) + column]);
    }

    // Building.
    void reserveCells(std::size_t cells) { spans_.reserve(cells); }
    void reserveOwnText(std::size_t bytes) { store_.reserveOwn(bytes); }
    // Adds a copy of the text as a cell of the open row.
    void appendCell(std::string_view text) { spans_.push_back(store_.append(text)); }
    // Adds the source text from begin to end as a cell of the open row.
    void appendSourceCell(std::size_t begin, std::size_t end) {
        spans_.push_back(store_.sourceSpan(begin, end));
    }
    // For readers that learn a row's cells out of order: keeps a copy of the text for a cell of
    // the open row (dropped with the row if it is discarded), to be placed later with appendSpan.
    CellSpan keepText(std::string_view text) { return store_.append(text); }
    CellSpan sourceSpan(std::size_t begin, std::size_t end) const {
        return store_.sourceSpan(begin, end);
    }
    void appendSpan(CellSpan span) { spans_.push_back(span); }
    std::size_t openRowCellCount() const { return spans_.size() - committedCells(); }
    // Appends the open row; it becomes the last row of the grid.
    void endRow();
    // Forgets the open row's cells.
    void discardRow();
    // True when every cell of the open row is blank (also when it has no cell).
    bool openRowIsBlank() const;

    // For building a table: the store and the spans, row after row, with the cell count
    // through every row. The grid is empty afterwards.
    struct Parts {
        CellStore store;
        LargeVector<CellSpan> spans;
        LargeVector<std::uint32_t> rowEnds;
    };
    Parts release();

  private:
    std::size_t rowBegin(std::size_t row) const { return row == 0 ? 0 : rowEnds_[row - 1]; }
    std::size_t committedCells() const { return rowEnds_.empty() ? 0 : rowEnds_.back(); }

    CellStore store_;
    LargeVector<CellSpan> spans_;         // every cell, open row included
    LargeVector<std::uint32_t> rowEnds_;  // number of cells through each ended row
    std::size_t ownSizeAtRowStart_ = 0;   // for discarding the open row's own text
};

}  // namespace tessaline

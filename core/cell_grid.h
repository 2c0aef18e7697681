// CellGrid: the rows of cell texts that a file reader hands to intake.
//
// Stored compactly: all cell texts back to back in one string, with the end offset of every
// cell and the cell count through every row. A grid of n cells costs its text plus 4 bytes a
// cell, not a string object a cell. Readers build it a cell at a time; the row that is being
// built is "open" until it is ended or discarded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tessaline {

class CellGrid {
public:
    std::size_t rowCount() const { return rowEnds_.size(); }
    std::size_t cellCount(std::size_t row) const { return rowEnds_[row] - rowBegin(row); }
    std::size_t totalCellCount() const { return committedCells(); }
    // Requires row < rowCount() and column < cellCount(row).
    std::string_view cell(std::size_t row, std::size_t column) const;

    // Building. The text of all cells together must stay below 4 GiB (readers are bounded
    // far below that by the file size limits).
    void reserveText(std::size_t bytes) { text_.reserve(bytes); }
    void appendCell(std::string_view text);
    // Appends the open row; it becomes the last row of the grid.
    void endRow();
    // Forgets the open row's cells.
    void discardRow();
    // True when every cell of the open row is blank (also when it has no cell).
    bool openRowIsBlank() const;

    // All cell texts back to back; every cell() is a view into it.
    std::string_view text() const { return text_; }
    // Moves the cell text out and empties the grid. A cell's offset from text().data(),
    // taken before, keeps its meaning in the returned string.
    std::string releaseText();

private:
    std::size_t rowBegin(std::size_t row) const { return row == 0 ? 0 : rowEnds_[row - 1]; }
    std::size_t committedCells() const { return rowEnds_.empty() ? 0 : rowEnds_.back(); }
    std::uint32_t cellBegin(std::size_t cellIndex) const {
        return cellIndex == 0 ? 0 : cellEnds_[cellIndex - 1];
    }

    std::string text_;
    std::vector<std::uint32_t> cellEnds_;  // end offset in text_ of every cell, open row included
    std::vector<std::uint32_t> rowEnds_;   // number of cells through each ended row
};

}  // namespace tessaline

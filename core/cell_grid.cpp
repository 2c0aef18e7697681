#include "core/cell_grid.h"

#include <limits>
#include <stdexcept>

#include "core/text/unicode_text.h"

namespace tessaline {

std::string_view CellGrid::cell(std::size_t row, std::size_t column) const {
    const std::size_t index = rowBegin(row) + column;
    const std::uint32_t begin = cellBegin(index);
    return std::string_view(text_).substr(begin, cellEnds_[index] - begin);
}

void CellGrid::appendCell(std::string_view text) {
    if (text.size() > std::numeric_limits<std::uint32_t>::max() - text_.size())
        throw std::length_error("cell grid text exceeds 4 GiB");
    text_.append(text);
    cellEnds_.push_back(static_cast<std::uint32_t>(text_.size()));
}

void CellGrid::endRow() { rowEnds_.push_back(static_cast<std::uint32_t>(cellEnds_.size())); }

void CellGrid::discardRow() {
    const std::size_t first = committedCells();
    text_.resize(cellBegin(first));
    cellEnds_.resize(first);
}

bool CellGrid::openRowIsBlank() const {
    for (std::size_t index = committedCells(); index < cellEnds_.size(); ++index) {
        const std::uint32_t begin = cellBegin(index);
        if (!isBlankText(std::string_view(text_).substr(begin, cellEnds_[index] - begin)))
            return false;
    }
    return true;
}

std::string CellGrid::releaseText() {
    std::string text = std::move(text_);
    text_.clear();
    cellEnds_.clear();
    rowEnds_.clear();
    return text;
}

}  // namespace tessaline

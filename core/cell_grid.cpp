/*
 * Works on the open row at the end of the grid: its spans lie beyond the last row end, its own
 * text beyond ownSizeAtRowStart_, so ending or discarding it leaves earlier rows untouched.
 */
#include "core/cell_grid.h"

#include <utility>

#include "core/text/unicode_text.h"

namespace tessaline {

void CellGrid::endRow() {
    rowEnds_.push_back(static_cast<std::uint32_t>(spans_.size()));
    ownSizeAtRowStart_ = store_.ownSize();
}

void CellGrid::discardRow() {
    spans_.resize(committedCells());
    store_.truncateOwn(ownSizeAtRowStart_);  // the open row's own text is at its end
}

bool CellGrid::openRowIsBlank() const {
    for (std::size_t i = committedCells(); i < spans_.size(); ++i)
        if (!isBlankText(store_.text(spans_[i]))) return false;
    return true;
}

CellGrid::Parts CellGrid::release() {
    Parts parts{std::move(store_), std::move(spans_), std::move(rowEnds_)};
    // A moved-from member has no specified value, so each is reset.
    store_ = CellStore();
    spans_.clear();
    rowEnds_.clear();
    ownSizeAtRowStart_ = 0;
    return parts;
}

}  // namespace tessaline

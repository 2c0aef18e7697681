// A grid's cells as plain rows of strings, for comparing in tests.
#pragma once

#include <string>
#include <vector>

#include "core/cell_grid.h"

namespace tessaline::testing_support {

using GridRows = std::vector<std::vector<std::string>>;

inline GridRows gridRows(const CellGrid& grid) {
    GridRows rows(grid.rowCount());
    for (std::size_t r = 0; r < grid.rowCount(); ++r)
        for (std::size_t c = 0; c < grid.cellCount(r); ++c) rows[r].emplace_back(grid.cell(r, c));
    return rows;
}

}  // namespace tessaline::testing_support

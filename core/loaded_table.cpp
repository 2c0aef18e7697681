/*
 * Finds columns by key through a sorted list of positions, so the headers, keys and cells
 * themselves keep the table's column order.
 */
#include "core/loaded_table.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace tessaline {

LoadedTable::LoadedTable(std::string fileName, std::optional<std::string> sheetName,
                         std::vector<std::string> headers, std::vector<std::string> columnKeys,
                         Rows rows)
    : fileName_(std::move(fileName)),
      sheetName_(std::move(sheetName)),
      headers_(std::move(headers)),
      columnKeys_(std::move(columnKeys)),
      columnsByKey_(columnKeys_.size()),
      rows_(std::move(rows)) {
    std::iota(columnsByKey_.begin(), columnsByKey_.end(), 0U);
    // Stable, so equal keys stay in column order and a lookup finds the leftmost: keys "b", "a",
    // "b" give 1, 0, 2.
    std::stable_sort(
        columnsByKey_.begin(), columnsByKey_.end(),
        [&](std::uint32_t a, std::uint32_t b) { return columnKeys_[a] < columnKeys_[b]; });
}

std::optional<std::size_t> LoadedTable::columnIndex(std::string_view columnKey) const {
    const auto found = std::lower_bound(
        columnsByKey_.begin(), columnsByKey_.end(), columnKey,
        [&](std::uint32_t column, std::string_view key) { return columnKeys_[column] < key; });
    // The search stops at the first key not below the one sought, which may be a greater key or
    // the end.
    if (found == columnsByKey_.end() || columnKeys_[*found] != columnKey) return std::nullopt;
    return *found;
}

}  // namespace tessaline

#include "session/row_search.h"

#include <algorithm>
#include <string>

#include "core/text/unicode_text.h"
#include "session/lower_case.h"

namespace tessaline {
namespace {

// Ends every cell in the index: a query without it cannot match across two cells or rows. A
// query with it (no one types a unit separator) is matched cell by cell instead.
constexpr char kCellEnd = '\x1f';

std::vector<std::size_t> everyRow(std::size_t count) {
    std::vector<std::size_t> rows(count);
    for (std::size_t row = 0; row < count; ++row) rows[row] = row;
    return rows;
}

std::vector<std::size_t> matchingCellByCell(const ResultTable& table, const std::string& query) {
    std::vector<std::size_t> indices;
    for (std::size_t row = 0; row < table.rows.size(); ++row) {
        const auto cells = table.rows[row];
        if (std::any_of(cells.begin(), cells.end(), [&](std::string_view cell) {
                return lowerCaseForSearch(cell).find(query) != std::string::npos;
            }))
            indices.push_back(row);
    }
    return indices;
}

}  // namespace

std::vector<std::size_t> rowsMatchingSearch(const ResultTable& table, std::string_view search) {
    RowSearchIndex index;
    index.build(table);
    return index.matching(table, search);
}

void RowSearchIndex::build(const ResultTable& table) {
    clear();
    rowEnds_.reserve(table.rows.size());
    for (std::size_t row = 0; row < table.rows.size(); ++row) {
        for (const std::string_view cell : table.rows[row]) {
            text_ += lowerCaseForSearch(cell);
            text_ += kCellEnd;
        }
        rowEnds_.push_back(text_.size());
    }
    built_ = true;
}

void RowSearchIndex::clear() {
    text_.clear();
    rowEnds_.clear();
    built_ = false;
}

// Each match found in the text names its row, and the scan goes on from that row's end.
std::vector<std::size_t> RowSearchIndex::matching(const ResultTable& table,
                                                  std::string_view search) const {
    const std::string query = lowerCaseForSearch(trimText(search));
    if (query.empty()) return everyRow(table.rows.size());
    if (query.find(kCellEnd) != std::string::npos) return matchingCellByCell(table, query);
    std::vector<std::size_t> indices;
    const std::string_view text(text_);
    for (std::size_t at = text.find(query); at != std::string_view::npos;) {
        const auto end = std::upper_bound(rowEnds_.begin(), rowEnds_.end(), at);
        indices.push_back(static_cast<std::size_t>(end - rowEnds_.begin()));
        at = text.find(query, *end);
    }
    return indices;
}

}  // namespace tessaline

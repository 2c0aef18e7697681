/*
 * Fills a table that keeps all cell text in one string beside two lists of ends: a row is appended
 * as text, then cell ends, then its row end. Construction from a list, list assignment and assign
 * all clear the table and go through push_back, which uses one RowWriter per row.
 */
#include "core/table_rows.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <limits>
#include <stdexcept>

#include "platform/memory/huge_pages.h"

namespace tessaline {

bool TableRows::Row::operator==(const std::vector<std::string>& cells) const {
    return std::equal(begin(), end(), cells.begin(), cells.end());
}

TableRows::Row TableRows::at(std::size_t row) const {
    if (row >= size()) throw std::out_of_range("TableRows::at");
    return (*this)[row];
}

TableRows::TableRows(std::initializer_list<std::initializer_list<std::string_view>> rows) {
    *this = rows;
}

TableRows& TableRows::operator=(
    std::initializer_list<std::initializer_list<std::string_view>> rows) {
    clear();
    for (const auto& cells : rows) push_back(cells);
    return *this;
}

void TableRows::reserve(std::size_t rows, std::size_t cells, std::size_t textBytes) {
    rowEnds_.reserve(rows);
    cellEnds_.reserve(cells);
    text_.reserve(textBytes);
}

TableRows::RowWriter& TableRows::RowWriter::putNumber(std::uint64_t number) {
    // digits10 is 19, but the largest 64-bit value has 20 digits, hence the extra place.
    char digits[std::numeric_limits<std::uint64_t>::digits10 + 1];
    const char* const end = std::to_chars(std::begin(digits), std::end(digits), number).ptr;
    return put(std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

void TableRows::push_back(std::initializer_list<std::string_view> cells) {
    // Summed first so that put need not grow the text. The cells must not view this table's own
    // text, which making room can move.
    std::size_t bytes = 0;
    for (const std::string_view cell : cells) bytes += cell.size();
    RowWriter row(*this, bytes);
    for (const std::string_view cell : cells) row.put(cell).endCell();
    row.end();
}

void TableRows::assign(std::size_t count, std::initializer_list<std::string_view> cells) {
    clear();
    for (std::size_t i = 0; i < count; ++i) push_back(cells);
}

void TableRows::clear() {
    text_.clear();
    cellEnds_.clear();
    rowEnds_.clear();
}

}  // namespace tessaline

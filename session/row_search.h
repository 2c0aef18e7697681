#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/analysis_result.h"

namespace tessaline {

// Ascending indices of the table's rows in which some cell, lower-cased, contains the search
// text trimmed and lower-cased; every row when that query is empty.
std::vector<std::size_t> rowsMatchingSearch(const ResultTable& table, std::string_view search);

// The lower-cased cells of one table, read once and searched at every keystroke: a search is
// then one scan of one text instead of lower-casing every cell again. Gives what
// rowsMatchingSearch gives. Holds no reference to the table; clear it when the table changes.
class RowSearchIndex {
  public:
    bool built() const { return built_; }
    void build(const ResultTable& table);
    void clear();
    // The matching rows of the table the index was built from.
    std::vector<std::size_t> matching(const ResultTable& table, std::string_view search) const;

  private:
    std::string text_;                  // each cell lower-cased and followed by kCellEnd
    std::vector<std::size_t> rowEnds_;  // where each row's cells end in text_
    bool built_ = false;
};

}  // namespace tessaline

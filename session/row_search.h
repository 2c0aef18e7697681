#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "core/analysis_result.h"

namespace tessaline {

// Ascending indices of the table's rows in which some cell, lower-cased, contains the search
// text trimmed and lower-cased; every row when that query is empty.
std::vector<std::size_t> rowsMatchingSearch(const ResultTable& table, std::string_view search);

}  // namespace tessaline

// The text that copying rows of a result table puts on the clipboard.
#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "core/analysis_result.h"

namespace tessaline {

// The rows, in the order given, as tab-separated text that spreadsheets paste into cells: a
// line per row ending in "\n", cells between tabs, without the header. A cell holding a tab, a
// line break or a double quote is put between double quotes with its quotes doubled, so it
// stays one cell; the others are as they are.
std::string tabSeparatedRows(const ResultTable& table, std::span<const std::size_t> rows);

}  // namespace tessaline

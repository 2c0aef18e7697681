// The CSV export of a result table: the text, its escaping and the suggested file name.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "core/analysis_result.h"
#include "core/review_decisions.h"
#include "core/text/csv_cell.h"

namespace tessaline {

// One cell, escaped: an apostrophe in front when it starts with = + - @ tab or carriage
// return (so spreadsheets do not run it as a formula), then double quotes around it, with
// inner double quotes doubled, when it holds a double quote, comma, line feed or carriage
// return.
std::string csvCell(std::string_view cell);

// The column names, then every row; cells joined with ",", lines ended with "\r\n" (the last
// one too); rows are not padded to the column count.
std::string tableCsv(const ResultTable& table);

// The same with a review applied to the table of pairs: "Status" and "Note" after its columns,
// with each row's decision (null for a pair without one). Exactly tableCsv(table) when decisions
// is empty.
std::string tableCsv(const ResultTable& table, std::span<const Decision* const> decisions);

// Lower-cased, each run of characters other than a-z and 0-9 made one "-", without a "-" at
// either end: "Possible duplicate payments" gives "possible-duplicate-payments".
std::string fileSlug(std::string_view title);

// "tessaline-" + fileSlug(title) + ".csv".
std::string csvFileName(const ResultTable& table);

}  // namespace tessaline

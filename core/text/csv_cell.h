// The cells of the delimited text the program writes (the result's CSV, the decisions' CSV,
// copied rows): the guard against a spreadsheet running a cell as a formula, and quoting.
#pragma once

#include <string>
#include <string_view>

namespace tessaline {

// Whether the cell starts with = + - @ tab or carriage return, which a spreadsheet may take for
// a formula: such a cell is written after an apostrophe.
bool startsLikeFormula(std::string_view cell);

// Appends the cell as it is, or between double quotes with its own double quotes doubled when
// it holds any character of mustQuote: the quoting of CSV, with the delimiter among them.
void appendQuoted(std::string& out, std::string_view cell, std::string_view mustQuote);

}  // namespace tessaline

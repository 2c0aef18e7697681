// How the workbook reader reads a cell's place and a date cell's value: the column of a cell
// reference and the date of a date serial.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tessaline {

// Columns a sheet can hold: A to XFD. Cells further right are ignored.
inline constexpr std::int64_t kMaxSheetColumn = 16383;

// The column of a reference such as "C5" (A is 0, XFD 16383), from its leading letters;
// -1 when it starts with none; 1048576 for any column past that many letters allow.
std::int64_t columnIndexFromRef(std::string_view reference);

// A date serial (days since 1899-12-30, or since 1904-01-01) as YYYY-MM-DD; the text unchanged
// when it is not a number or lies beyond 2958466 days either way.
std::string serialToDateText(std::string_view text, bool use1904);

}  // namespace tessaline

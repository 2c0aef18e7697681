// File intake: turns a file's name and bytes into a LoadedTable.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/cell_grid.h"
#include "core/loaded_table.h"
#include "core/shared_text.h"
#include "intake/intake_limits.h"

namespace tessaline {

// Checks size and kind, reads the file as a workbook or as CSV text, and builds the table.
// Every failure is an InputError with the message for the user:
//  - "The file is empty." for no bytes;
//  - "The file is larger than N MB." for more than maxBytes (N = maxBytes / 1 MB);
//  - the .xls message for a name ending in .xls that is not a workbook;
//  - the readers' own messages, and buildTable's.
// A file is a workbook when its lower-cased name ends in .xlsx or .xlsm, or when it has more
// than 4 bytes and starts with "PK" (the content test wins over the name). Pure; keeps no state.
// The table keeps pointing into bytes where cells stand unchanged in them (well-formed UTF-8
// text), so a caller that hands over the file's bytes saves a copy of them.
LoadedTable readTable(SharedText bytes, const std::string& fileName,
                      std::size_t maxBytes = kDefaultMaxFileBytes);

// The same for bytes the caller keeps: the table holds a copy where it needs one.
LoadedTable readTable(std::string_view bytes, const std::string& fileName,
                      std::size_t maxBytes = kDefaultMaxFileBytes);

// The rules shared by both file kinds: the first grid row gives the trimmed headers and the
// column keys; every later non-blank row becomes a data row of trimmed cells, cut to the
// header's width. Raises InputError when there are fewer than 2 grid rows or the header row
// has more than kMaxColumns cells.
LoadedTable buildTable(CellGrid grid, const std::string& fileName,
                       std::optional<std::string> sheetName = std::nullopt);

}  // namespace tessaline

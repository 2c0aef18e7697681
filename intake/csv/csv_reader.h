// The CSV reader: splits decoded text into rows and cells. It never rejects a file for its
// syntax; its one refusal is the row limit. It neither trims cells nor looks at the header.
#pragma once

#include <string_view>

#include "core/cell_grid.h"
#include "core/shared_text.h"

namespace tessaline {

// The delimiter of the first 8 lines: whichever of comma, semicolon and tab occurs most often
// outside double quotes; ties go to the earlier of comma, semicolon, tab. Never fails.
char detectDelimiter(std::string_view text);

// Splits the text with the detected delimiter and the double quote as quote character:
//  - a double quote outside quotes opens quotes wherever it stands in a field and is not kept;
//    inside quotes, two double quotes give one and a single one closes the quotes;
//  - a line feed outside quotes ends the row; a carriage return directly before it is dropped
//    from the row's last cell, any other carriage return stays;
//  - an unclosed quote takes the rest of the text into its field;
//  - blank rows (every cell blank after trimming) are left out.
// Raises InputError "The file has more than 200000 rows." when a row beyond the header and
// 200000 data rows would be added; it stops there rather than reading on.
// Cells that stand unchanged in the text are kept as spans of it, so the grid shares the text.
CellGrid readCsvRows(SharedText text);

// The same for text the caller keeps: the grid holds a copy.
CellGrid readCsvRows(std::string_view text);

}  // namespace tessaline

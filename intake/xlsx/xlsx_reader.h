// The workbook reader: the first sheet of an .xlsx or .xlsm file as a grid of cell texts.
// Shared and inline strings as written, numbers as stored, numbers in date-formatted cells as
// dates, booleans as TRUE or FALSE, error values as "". Formulas (their stored results are
// read), other formatting, merged cells and hidden state are ignored.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/cell_grid.h"
#include "intake/xlsx/date_styles.h"
#include "intake/xlsx/shared_strings.h"
#include "intake/zip/zip_archive.h"

namespace tessaline {

// Columns a sheet can hold: A to XFD. Cells further right are ignored.
inline constexpr std::int64_t kMaxSheetColumn = 16383;

struct XlsxSheet {
    CellGrid grid;
    std::string name;
};

// Which cells of the rows after the first the grid keeps: all of them, as the sheet has them,
// or only what a table reads: those within the first row's width, and past it the first that
// holds text (so a workbook of rows reaching XFD cannot fill the memory).
enum class RowCells { all, withinHeader };

// Raises InputError with the reader's messages and those of the ZIP reader.
XlsxSheet readXlsxRows(std::string_view bytes, RowCells cells = RowCells::all);

// The texts of the si elements of xl/sharedStrings.xml (none when there is no such part).
SharedStrings readSharedStrings(ZipArchive& archive);

// The positions in cellXfs of the styles whose number format shows a date or a time.
DateStyles readDateStyles(ZipArchive& archive);

// The column of a reference such as "C5" (A is 0, XFD 16383), from its leading letters;
// -1 when it starts with none; 1048576 for any column past that many letters allow.
std::int64_t columnIndexFromRef(std::string_view reference);

// A date serial (days since 1899-12-30, or since 1904-01-01) as YYYY-MM-DD; the text unchanged
// when it is not a number or lies beyond 2958466 days either way.
std::string serialToDateText(std::string_view text, bool use1904);

}  // namespace tessaline

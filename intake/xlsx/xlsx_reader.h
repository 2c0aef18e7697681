// The workbook reader: the first sheet of an .xlsx or .xlsm file as a grid of cell texts.
// Shared and inline strings as written, numbers as stored, numbers in date-formatted cells as
// dates, booleans as TRUE or FALSE, error values as "". Formulas (their stored results are
// read), other formatting, merged cells and hidden state are ignored.
#pragma once

#include <string>
#include <string_view>

#include "core/cell_grid.h"

namespace tessaline {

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

}  // namespace tessaline

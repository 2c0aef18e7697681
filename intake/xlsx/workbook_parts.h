// The workbook parts that every sheet's cells are read with. Defined in xlsx_reader.cpp, which
// streams these parts the same way as the sheet.
#pragma once

#include "intake/xlsx/date_styles.h"
#include "intake/xlsx/shared_strings.h"
#include "intake/zip/zip_archive.h"

namespace tessaline {

// The texts of the si elements of xl/sharedStrings.xml (none when there is no such part).
SharedStrings readSharedStrings(ZipArchive& archive);

// The positions in cellXfs of the styles whose number format shows a date or a time.
DateStyles readDateStyles(ZipArchive& archive);

}  // namespace tessaline

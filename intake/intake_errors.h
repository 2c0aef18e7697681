// Every message that file intake shows the user when it refuses a file, worded once: each
// function returns the InputError to throw.
#pragma once

#include <cstddef>
#include <string_view>

#include "core/failures.h"

namespace tessaline::intake_errors {

// Any file.
InputError emptyFile();
InputError fileTooLarge(std::size_t maxBytes);
InputError oldExcelFormat();
InputError tooManyRows();
InputError noDataRows();
InputError tooManyColumns();

// The ZIP archive a workbook is stored in.
InputError notAZip();
InputError tooManyArchiveEntries();
InputError archiveTruncated();
InputError archiveDirectoryDamaged();
InputError archiveDirectoryTruncated();
InputError archiveEntryTooLarge();
InputError workbookTooLarge();
InputError passwordProtected();
InputError archiveEntryDamaged();
InputError archiveEntryTruncated();
InputError unsupportedCompression();
InputError damagedPart();
InputError extractedTooMuch();
InputError missingPart(std::string_view name);

// The workbook's XML parts.
InputError unsupportedXmlDeclarations();
InputError invalidXml(std::string_view description);
InputError noWorksheet();

}  // namespace tessaline::intake_errors

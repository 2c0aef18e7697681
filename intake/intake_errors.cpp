/*
 * Turns each reason for refusing a file into an InputError with a fixed English sentence. The
 * functions only build and return the error, so nothing is refused until the caller throws it.
 * They share no state and can be called in any order. Numbers in the text come from the limit
 * constants or the caller's argument, so changing a limit changes its message too.
 */
#include "intake/intake_errors.h"

#include <string>

#include "intake/intake_limits.h"

namespace tessaline::intake_errors {

InputError emptyFile() { return InputError("The file is empty."); }

// Whole-number division rounds down: 15728640 bytes reads "15 MB", but 1.5 MB would read "1 MB",
// so limits should be whole multiples of kMegabyte.
InputError fileTooLarge(std::size_t maxBytes) {
    return InputError("The file is larger than " + std::to_string(maxBytes / kMegabyte) + " MB.");
}

// readTable tests for a workbook first, so an .xls name whose content starts with the ZIP
// signature is read as a workbook instead.
InputError oldExcelFormat() {
    return InputError("Old .xls files are not supported. Save the file as .xlsx or .csv.");
}

InputError tooManyRows() {
    return InputError("The file has more than " + std::to_string(kMaxDataRows) + " rows.");
}

// buildTable counts the grid's rows before it drops blank ones.
InputError noDataRows() {
    return InputError("The file needs a header row and at least one data row.");
}

// Only the header row is measured; longer data rows are cut to its width.
InputError tooManyColumns() {
    return InputError("The file has more than " + std::to_string(kMaxColumns) + " columns.");
}

InputError notAZip() { return InputError("This XLSX file is not a valid ZIP-based workbook."); }

InputError tooManyArchiveEntries() {
    return InputError("This XLSX workbook contains too many archive entries.");
}

InputError archiveTruncated() { return InputError("The XLSX archive is truncated."); }

InputError archiveDirectoryDamaged() {
    return InputError("The XLSX archive directory is damaged.");
}

InputError archiveDirectoryTruncated() {
    return InputError("The XLSX archive directory is truncated.");
}

InputError archiveEntryTooLarge() {
    return InputError("An XLSX archive entry expands beyond the safe limit.");
}

InputError workbookTooLarge() {
    return InputError("This XLSX workbook expands beyond the safe limit.");
}

InputError passwordProtected() {
    return InputError("Password-protected XLSX files are not supported.");
}

InputError archiveEntryDamaged() {
    return InputError("The XLSX archive contains a damaged file entry.");
}

InputError archiveEntryTruncated() { return InputError("The XLSX archive entry is truncated."); }

InputError unsupportedCompression() {
    return InputError("This XLSX file uses an unsupported ZIP compression method.");
}

InputError damagedPart() { return InputError("The XLSX file contains a damaged part."); }

InputError extractedTooMuch() { return InputError("This XLSX file is too large to open safely."); }

InputError missingPart(std::string_view name) {
    return InputError("The XLSX file is missing " + std::string(name) + ".");
}

InputError unsupportedXmlDeclarations() {
    return InputError("The XLSX file contains unsupported XML declarations.");
}

// The description ends the sentence, so pass a noun phrase without a full stop.
InputError invalidXml(std::string_view description) {
    return InputError("The XLSX file contains invalid " + std::string(description) + ".");
}

InputError noWorksheet() { return InputError("No worksheet was found in this XLSX file."); }

}  // namespace tessaline::intake_errors

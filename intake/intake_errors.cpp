#include "intake/intake_errors.h"

#include <string>

#include "intake/intake_limits.h"

namespace tessaline::intake_errors {

InputError emptyFile() { return InputError("The file is empty."); }

InputError fileTooLarge(std::size_t maxBytes) {
    return InputError("The file is larger than " + std::to_string(maxBytes / kMegabyte) + " MB.");
}

InputError oldExcelFormat() {
    return InputError("Old .xls files are not supported. Save the file as .xlsx or .csv.");
}

InputError tooManyRows() {
    return InputError("The file has more than " + std::to_string(kMaxDataRows) + " rows.");
}

InputError noDataRows() {
    return InputError("The file needs a header row and at least one data row.");
}

InputError tooManyColumns() {
    return InputError("The file has more than " + std::to_string(kMaxColumns) + " columns.");
}

}  // namespace tessaline::intake_errors

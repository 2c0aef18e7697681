// Every message that file intake shows the user, worded once.
#pragma once

#include <cstddef>

#include "core/failures.h"

namespace tessaline::intake_errors {

InputError emptyFile();
InputError fileTooLarge(std::size_t maxBytes);
InputError oldExcelFormat();
InputError tooManyRows();
InputError noDataRows();
InputError tooManyColumns();

}  // namespace tessaline::intake_errors

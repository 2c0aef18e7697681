#pragma once

#include <ostream>

#include "cli/scan_arguments.h"

namespace tessaline::cli {

// Loads the file (or the sample), maps and sets the columns, runs the analysis and writes the
// outputs. Raises UsageError for a column that names nothing, InputError or
// ValidationProblem for a refused file or options, OutputError for a file it cannot write.
void runScan(const ScanArguments& arguments, std::ostream& out, std::ostream& err);

}  // namespace tessaline::cli

#pragma once

#include <string_view>

namespace tessaline::cli {

// The one statement of the command line's interface; --help prints it.
inline constexpr std::string_view kUsage =
    R"(Usage:
  tessaline scan FILE     [options]   find bills paid twice in a payments file (CSV or XLSX)
  tessaline scan --sample [options]   the same, on the built-in sample
  tessaline --help | --version

Columns are chosen from the file's headers as the application does; these options replace
the choice. COL is a column key or a header text; an empty COL leaves the column unset.
  --vendor COL     the vendor column
  --amount COL     the amount column
  --invoice COL    the invoice number column (optional)
  --date COL       the payment date column (optional)
  --days TEXT      same vendor and amount within this many days is flagged (default 30)

Output (a readable summary goes to standard output unless one of these takes it):
  --csv PATH|-     the result table as CSV, exactly as the application exports it
  --report PATH|-  the printable HTML report
  --json           the whole result as JSON on standard output
Files are written completely or not at all.

Exit codes: 0 the analysis ran (with or without duplicates), 2 bad usage, 3 the file or the
options were refused (the reason on standard error), 1 anything unexpected.
)";

}  // namespace tessaline::cli

// The options of "tessaline scan": one table from which both the parser and the help are made,
// so an option cannot be accepted without being described, nor described without being accepted.
#pragma once

#include <array>
#include <string_view>

namespace tessaline::cli {

// What an option sets in ScanArguments.
enum class ScanOptionTarget {
    Sample,
    Column,
    Days,
    Checks,
    MinAmount,
    Csv,
    Report,
    Json,
    Review,
    ReviewStore,
    Audit,
    Dropped,
};

// Where the help shows an option: beside the command forms, or in one of the two option lists.
enum class HelpSection { Synopsis, Columns, Output };

struct ScanOption {
    // "--vendor"; a Column option's column key is the name without "--".
    std::string_view name;
    // The value's placeholder in the help; empty for an option that takes no value.
    std::string_view argument;
    std::string_view help;
    HelpSection section;
    ScanOptionTarget target;
};

// In the order the help lists them.
inline constexpr std::array<ScanOption, 16> kScanOptions{{
    {"--sample", "", "the same, on the built-in sample", HelpSection::Synopsis,
     ScanOptionTarget::Sample},
    {"--vendor", "COL", "the vendor column", HelpSection::Columns, ScanOptionTarget::Column},
    {"--amount", "COL", "the amount column", HelpSection::Columns, ScanOptionTarget::Column},
    {"--invoice", "COL", "the invoice number column (optional)", HelpSection::Columns,
     ScanOptionTarget::Column},
    {"--date", "COL", "the payment date column (optional)", HelpSection::Columns,
     ScanOptionTarget::Column},
    {"--days", "TEXT", "same vendor and amount within this many days is flagged (default 30)",
     HelpSection::Columns, ScanOptionTarget::Days},
    {"--currency", "COL", "the currency column (optional; read by thorough checks)",
     HelpSection::Columns, ScanOptionTarget::Column},
    {"--checks", "MODE",
     "standard (default) or thorough, which also reads re-keyed invoices, other vendor records\n"
     "                   and tax added, and leaves out reversals, invoice lines and series",
     HelpSection::Columns, ScanOptionTarget::Checks},
    {"--min-amount", "X", "payments of a smaller amount are left out of the search",
     HelpSection::Columns, ScanOptionTarget::MinAmount},
    {"--csv", "PATH|-", "the result table as CSV, exactly as the application exports it",
     HelpSection::Output, ScanOptionTarget::Csv},
    {"--report", "PATH|-", "the printable HTML report", HelpSection::Output,
     ScanOptionTarget::Report},
    {"--json", "", "the whole result as JSON on standard output", HelpSection::Output,
     ScanOptionTarget::Json},
    {"--review", "", "show the decisions of your review store in every output", HelpSection::Output,
     ScanOptionTarget::Review},
    {"--review-store", "PATH", "the same with another store file", HelpSection::Output,
     ScanOptionTarget::ReviewStore},
    {"--audit", "",
     "add the run details to the report and the JSON: the file and its SHA-256,\n"
     "                   rows read and dropped, columns and options, version and time",
     HelpSection::Output, ScanOptionTarget::Audit},
    {"--dropped", "PATH|-", "the rows the search left out, with the reason, as CSV",
     HelpSection::Output, ScanOptionTarget::Dropped},
}};

}  // namespace tessaline::cli

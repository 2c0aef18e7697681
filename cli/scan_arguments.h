// The arguments of "tessaline scan", parsed.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tessaline::cli {

// Bad usage: the message is shown with the usage text and the program ends with code 2.
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct ColumnChoice {
    std::string optionId;  // "vendor", "amount", "invoice", "date" or "currency"
    std::string column;    // a column key or header text; empty unsets the option
};

struct ScanArguments {
    std::optional<std::string> file;  // none for --sample
    std::vector<ColumnChoice> columns;
    std::optional<std::string> days;
    std::optional<std::string> checks;      // "standard" or "thorough"
    std::optional<std::string> minAmount;   // the "minimum" option's text
    std::optional<std::string> csvPath;     // "-" for standard output
    std::optional<std::string> reportPath;  // "-" for standard output
    bool json = false;
    bool review = false;                     // apply a review store to the outputs
    std::optional<std::string> reviewStore;  // that store's file; none for the user's own
    bool audit = false;                      // the run details in the report and the JSON
    std::optional<std::string> droppedPath;  // "-" for standard output
};

// Parses what follows "scan". Raises UsageError.
ScanArguments parseScanArguments(const std::vector<std::string>& args);

}  // namespace tessaline::cli

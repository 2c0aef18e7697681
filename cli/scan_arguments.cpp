#include "cli/scan_arguments.h"

#include <array>
#include <string_view>

namespace tessaline::cli {
namespace {

constexpr std::array<std::string_view, 4> kColumnOptions{"vendor", "amount", "invoice", "date"};

bool isColumnOption(std::string_view name) {
    for (const std::string_view option : kColumnOptions)
        if (name == option) return true;
    return false;
}

}  // namespace

ScanArguments parseScanArguments(const std::vector<std::string>& args) {
    ScanArguments parsed;
    bool sample = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw UsageError(arg + " needs a value.");
            return args[++i];
        };
        if (arg == "--sample") {
            sample = true;
        } else if (arg == "--json") {
            parsed.json = true;
        } else if (arg == "--days") {
            parsed.days = value();
        } else if (arg == "--csv") {
            parsed.csvPath = value();
        } else if (arg == "--report") {
            parsed.reportPath = value();
        } else if (arg.starts_with("--") && isColumnOption(std::string_view(arg).substr(2))) {
            parsed.columns.push_back({arg.substr(2), value()});
        } else if (arg.starts_with("-") && arg != "-") {
            throw UsageError("Unknown option " + arg + ".");
        } else if (parsed.file) {
            throw UsageError("Give one file to scan.");
        } else {
            parsed.file = arg;
        }
    }
    if (sample == parsed.file.has_value()) throw UsageError("Give one file to scan, or --sample.");
    const int toStandardOutput = (parsed.csvPath == "-") + (parsed.reportPath == "-") + parsed.json;
    if (toStandardOutput > 1)
        throw UsageError("Only one of --csv -, --report - and --json can use standard output.");
    return parsed;
}

}  // namespace tessaline::cli

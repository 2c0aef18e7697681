/*
 * Walks the arguments once, looks each up in kScanOptions and stores its value in the field its
 * target stands for. What matches no option is taken as the file, unless it looks like an option.
 * Rules that span several options are checked after the loop, since options may come in any order.
 * Column names stay unresolved here, because no table is loaded yet.
 */
#include "cli/scan_arguments.h"

#include <string_view>
#include <utility>

#include "analysis/amount.h"
#include "analysis/thorough/checks.h"
#include "cli/scan_options.h"

namespace tessaline::cli {
namespace {

// Names must match whole, so "--csv=out.csv" is not found and ends as an unknown option.
const ScanOption* findOption(std::string_view name) {
    for (const ScanOption& option : kScanOptions)
        if (option.name == name) return &option;
    return nullptr;
}

}  // namespace

ScanArguments parseScanArguments(const std::vector<std::string>& args) {
    ScanArguments parsed;
    bool sample = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const ScanOption* option = findOption(arg);
        if (option == nullptr) {
            if (arg.starts_with("-") && arg != "-") throw UsageError("Unknown option " + arg + ".");
            if (parsed.file) throw UsageError("Give one file to scan.");
            parsed.file = arg;
            continue;
        }
        std::string value;
        if (!option->argument.empty()) {
            if (i + 1 >= args.size()) throw UsageError(arg + " needs a value.");
            // Moves past the value so that the loop does not read it as an argument. It is taken
            // whatever it looks like, which lets "--csv -" work.
            value = args[++i];
        }
        switch (option->target) {
            case ScanOptionTarget::Sample:
                sample = true;
                break;
            case ScanOptionTarget::Column:
                // "--vendor" gives the option id "vendor". Repeats are all kept, and the last one
                // wins when optionValues applies them in order.
                parsed.columns.push_back({std::string(option->name.substr(2)), std::move(value)});
                break;
            case ScanOptionTarget::Days:
                parsed.days = std::move(value);
                break;
            case ScanOptionTarget::Checks:
                if (value != kStandardChecks && value != kThoroughChecks)
                    throw UsageError("--checks takes standard or thorough, not \"" + value + "\".");
                parsed.checks = std::move(value);
                break;
            case ScanOptionTarget::MinAmount:
                // Empty text is accepted unparsed and later replaces the default minimum.
                if (!value.empty() && !parseAmount(value))
                    throw UsageError("--min-amount takes an amount, not \"" + value + "\".");
                parsed.minAmount = std::move(value);
                break;
            case ScanOptionTarget::Csv:
                parsed.csvPath = std::move(value);
                break;
            case ScanOptionTarget::Report:
                parsed.reportPath = std::move(value);
                break;
            case ScanOptionTarget::Json:
                parsed.json = true;
                break;
            case ScanOptionTarget::Review:
                parsed.review = true;
                break;
            case ScanOptionTarget::ReviewStore:
                if (value.empty()) throw UsageError("--review-store needs a file.");
                // Naming a store implies --review.
                parsed.review = true;
                parsed.reviewStore = std::move(value);
                break;
            case ScanOptionTarget::Audit:
                parsed.audit = true;
                break;
            case ScanOptionTarget::Dropped:
                parsed.droppedPath = std::move(value);
                break;
        }
    }
    // Equal means neither or both: no input at all, or --sample together with a file.
    if (sample == parsed.file.has_value()) throw UsageError("Give one file to scan, or --sample.");
    // An unset path is not equal to "-" and adds 0, while --json counts whenever it is given.
    // "--csv - --json" makes 2 and is refused; "--csv out.csv --json" makes 1.
    const int toStandardOutput = (parsed.csvPath == "-") + (parsed.reportPath == "-") +
                                 (parsed.droppedPath == "-") + parsed.json;
    if (toStandardOutput > 1)
        throw UsageError(
            "Only one of --csv -, --report -, --dropped - and --json can use standard output.");
    return parsed;
}

}  // namespace tessaline::cli

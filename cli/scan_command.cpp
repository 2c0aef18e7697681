/*
 * Runs one scan from parsed arguments to written outputs. The input is read once as bytes, which
 * feed both the table and the run details, so the details describe exactly what was analyzed.
 * Option values are settled against the loaded table, review decisions are fetched, and then the
 * checks run. Each requested output is made from that single result, and a readable summary fills
 * standard output when nothing else has taken it.
 */
#include "cli/scan_command.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>

#include "analysis/column_mapping.h"
#include "analysis/thorough/checks.h"
#include "analysis/thorough/collect_run_details.h"
#include "cli/input_file.h"
#include "cli/output_file.h"
#include "cli/result_text.h"
#include "cli/review_store_choice.h"
#include "core/failures.h"
#include "core/text/unicode_text.h"
#include "core/tool_definition.h"
#include "intake/column_keys.h"
#include "intake/read_table.h"
#include "results/csv_export.h"
#include "results/html_report.h"
#include "results/json_export.h"
#include "results/review_columns.h"
#include "results/run_details_export.h"

namespace tessaline::cli {
namespace {

// The file's bytes (or the sample's), which the run details describe.
SharedText inputBytes(const ScanArguments& arguments) {
    if (!arguments.file)
        return SharedText::fromString(std::string(toolDefinition().inputs.front().sampleCsv));
    return readInputFile(*arguments.file, kUserFileMaxBytes);
}

LoadedTable loadTable(const ScanArguments& arguments, const SharedText& bytes) {
    if (!arguments.file)
        return readTable(bytes.view(),
                         "sample-" + std::string(toolDefinition().inputs.front().id) + ".csv");
    // Passes on the last part of the path, so "in/may.csv" is named "may.csv".
    return readTable(bytes, std::filesystem::path(*arguments.file).filename().string(),
                     kUserFileMaxBytes);
}

// Lists one column per line for the error in resolveColumn, adding the header in parentheses where
// it differs from the key. Keys and headers share their index.
std::string columnList(const LoadedTable& table) {
    std::string list;
    for (std::size_t i = 0; i < table.columnKeys().size(); ++i) {
        list += "\n  " + table.columnKeys()[i];
        if (table.headers()[i] != table.columnKeys()[i]) list += " (" + table.headers()[i] + ")";
    }
    return list;
}

// A column key, else the first column whose header has the same headerKey.
std::string resolveColumn(const LoadedTable& table, const ColumnChoice& choice) {
    // An empty choice is returned as it is, which unsets the column. An exact key is tried before
    // any header.
    if (choice.column.empty() || table.columnIndex(choice.column)) return choice.column;
    // A choice that reduces to an empty key must match nothing; otherwise it would pick the first
    // column whose header does the same.
    const std::string wanted = headerKey(choice.column);
    for (std::size_t i = 0; i < table.headers().size(); ++i)
        if (!wanted.empty() && headerKey(table.headers()[i]) == wanted)
            return table.columnKeys()[i];
    throw UsageError("--" + choice.optionId + ": no column \"" + choice.column + "\" in " +
                     table.fileName() + ". Its columns are:" + columnList(table));
}

// Builds the values in layers, each overwriting the one before: the tool's defaults, the automatic
// column mapping, then what the user gave. The order matters, since mapping after the user's
// choices could replace them.
OptionValues optionValues(const ScanArguments& arguments, const TableMap& tables,
                          const LoadedTable& table) {
    OptionValues values;
    for (const OptionSpec& option : toolDefinition().options)
        values[std::string(option.id)] = std::string(option.defaultValue);
    autoMapColumns(values, tables);
    for (const ColumnChoice& choice : arguments.columns)
        values[choice.optionId] = resolveColumn(table, choice);
    if (arguments.days) values["days"] = std::string(trimText(*arguments.days));
    // Needs no trimming, unlike the other two: the parser let through only the two exact words.
    if (arguments.checks) values["checks"] = *arguments.checks;
    if (arguments.minAmount) values["minimum"] = std::string(trimText(*arguments.minAmount));
    return values;
}

void writeOutput(const std::string& path, const std::string& text, std::ostream& out) {
    if (path == "-") {
        out << text;
    } else {
        writeFileAtomically(path, text);
    }
}

}  // namespace

void runScan(const ScanArguments& arguments, std::ostream& out, std::ostream& err) {
    TableMap tables;
    const SharedText bytes = inputBytes(arguments);
    const auto table = std::make_shared<const LoadedTable>(loadTable(arguments, bytes));
    tables[std::string(toolDefinition().inputs.front().id)] = table;
    const OptionValues values = optionValues(arguments, tables, *table);

    // Read before the checks run and before any output is written, so a refused store ends the
    // scan without leaving files behind.
    const CurrentDecisions decisions =
        arguments.review ? decisionsToApply(arguments.reviewStore) : CurrentDecisions{};
    const AnalysisResult result = runChecks(tables, values);
    // Goes to err so that it cannot mix with a CSV or JSON on standard output.
    if (!result.incompleteNotice.empty()) err << "tessaline: " << result.incompleteNotice << "\n";
    const std::vector<const Decision*> ofPairs = decisionsOfPairs(result, &decisions);
    std::optional<RunDetails> details;
    // --dropped needs the details too, but without --audit the pointer below stays null and the
    // report and JSON leave them out.
    if (arguments.audit || arguments.droppedPath)
        details = collectRunDetails(
            *table, values, fileFactsOf(bytes.view()),
            {utcTimestamp(std::chrono::system_clock::now()), decidedCount(ofPairs)});
    const RunDetails* audit = arguments.audit ? &*details : nullptr;

    // Files are written one after another, so if a later one fails the earlier ones remain.
    if (arguments.csvPath)
        writeOutput(*arguments.csvPath, tableCsv(result.tables.front(), ofPairs), out);
    if (arguments.reportPath)
        writeOutput(*arguments.reportPath,
                    buildReport(result, {.decisions = ofPairs, .runDetails = audit}), out);
    if (arguments.droppedPath) writeOutput(*arguments.droppedPath, droppedRowsCsv(*details), out);
    // "--csv out.csv" alone still prints the summary; "--csv -" suppresses it.
    const bool outputTaken =
        arguments.csvPath == "-" || arguments.reportPath == "-" || arguments.droppedPath == "-";
    if (arguments.json) {
        out << resultJson(
            result, {.fileName = table->fileName(), .decisions = &decisions, .runDetails = audit});
    } else if (!outputTaken) {
        out << readableSummary(result, table->fileName(), ofPairs);
    }
}

}  // namespace tessaline::cli

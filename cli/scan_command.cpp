#include "cli/scan_command.h"

#include <filesystem>
#include <memory>

#include "analysis/column_mapping.h"
#include "analysis/thorough/checks.h"
#include "cli/input_file.h"
#include "cli/output_file.h"
#include "cli/result_text.h"
#include "core/failures.h"
#include "core/text/unicode_text.h"
#include "core/tool_definition.h"
#include "intake/column_keys.h"
#include "intake/read_table.h"
#include "results/csv_export.h"
#include "results/html_report.h"
#include "results/json_export.h"

namespace tessaline::cli {
namespace {

LoadedTable loadTable(const ScanArguments& arguments) {
    if (!arguments.file) {
        const InputSpec& input = toolDefinition().inputs.front();
        return readTable(input.sampleCsv, "sample-" + std::string(input.id) + ".csv");
    }
    const std::string& path = *arguments.file;
    return readTable(readInputFile(path, kUserFileMaxBytes),
                     std::filesystem::path(path).filename().string(), kUserFileMaxBytes);
}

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
    if (choice.column.empty() || table.columnIndex(choice.column)) return choice.column;
    const std::string wanted = headerKey(choice.column);
    for (std::size_t i = 0; i < table.headers().size(); ++i)
        if (!wanted.empty() && headerKey(table.headers()[i]) == wanted)
            return table.columnKeys()[i];
    throw UsageError("--" + choice.optionId + ": no column \"" + choice.column + "\" in " +
                     table.fileName() + ". Its columns are:" + columnList(table));
}

OptionValues optionValues(const ScanArguments& arguments, const TableMap& tables,
                          const LoadedTable& table) {
    OptionValues values;
    for (const OptionSpec& option : toolDefinition().options)
        values[std::string(option.id)] = std::string(option.defaultValue);
    autoMapColumns(values, tables);
    for (const ColumnChoice& choice : arguments.columns)
        values[choice.optionId] = resolveColumn(table, choice);
    if (arguments.days) values["days"] = std::string(trimText(*arguments.days));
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
    const auto table = std::make_shared<const LoadedTable>(loadTable(arguments));
    tables[std::string(toolDefinition().inputs.front().id)] = table;
    const OptionValues values = optionValues(arguments, tables, *table);

    const AnalysisResult result = runChecks(tables, values);
    if (!result.incompleteNotice.empty()) err << "tessaline: " << result.incompleteNotice << "\n";

    if (arguments.csvPath) writeOutput(*arguments.csvPath, tableCsv(result.tables.front()), out);
    if (arguments.reportPath) writeOutput(*arguments.reportPath, buildReport(result), out);
    const bool outputTaken = arguments.csvPath == "-" || arguments.reportPath == "-";
    if (arguments.json) {
        out << resultJson(result, {.fileName = table->fileName()});
    } else if (!outputTaken) {
        out << readableSummary(result, table->fileName());
    }
}

}  // namespace tessaline::cli

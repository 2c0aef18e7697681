// Fuzz target: the whole analysis on a small fuzzed table. The first byte picks the "days"
// text (its low three bits), thorough checks (the next bit) and a minimum amount (the next);
// the rest is a CSV file read through intake; the columns are mapped as the application maps
// them after loading, then the duplicate search runs and both exports are built from its
// result. InputError and ValidationProblem are the expected refusals.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "analysis/column_mapping.h"
#include "analysis/thorough/checks.h"
#include "core/failures.h"
#include "core/tool_definition.h"
#include "intake/read_table.h"
#include "results/csv_export.h"
#include "results/html_report.h"

namespace {

// Finite day limits in the forms the options field takes; a non-finite one is a documented
// failure of its own, not a finding.
constexpr std::array<std::string_view, 8> kDays{"30",    "0",      "7,5",  "-3",
                                                "1e300", "365000", "days", ""};

struct Choices {
    std::string_view days;
    bool thorough;
    bool minimum;
};

void analyse(std::string_view csv, const Choices& choices) {
    tessaline::TableMap tables;
    tables["pay"] = std::make_shared<const tessaline::LoadedTable>(
        tessaline::readTable(csv, "fuzz.csv", tessaline::kUserFileMaxBytes));
    tessaline::OptionValues values;
    for (const tessaline::OptionSpec& option : tessaline::toolDefinition().options)
        values[std::string(option.id)] = std::string(option.defaultValue);
    tessaline::autoMapColumns(values, tables);
    values["days"] = std::string(choices.days);
    if (choices.thorough) values["checks"] = "thorough";
    if (choices.minimum) values["minimum"] = "5";
    const tessaline::AnalysisResult result = tessaline::runChecks(tables, values);
    for (const tessaline::ResultTable& table : result.tables) tessaline::tableCsv(table);
    tessaline::buildReport(result, "2024-01-31");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view csv(reinterpret_cast<const char*>(data) + 1, size - 1);
    try {
        analyse(csv,
                {kDays[data[0] % kDays.size()], (data[0] >> 3 & 1) != 0, (data[0] >> 4 & 1) != 0});
    } catch (const tessaline::InputError&) {
    } catch (const tessaline::ValidationProblem&) {
    }
    return 0;
}

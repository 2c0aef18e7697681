// Hostile files, each with the outcome intake must reach: the exact message of its InputError,
// or the exact table. The files are made in code when a case runs, so nothing large is stored.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tessaline::hostile {

using Strings = std::vector<std::string>;

struct HostileFile {
    std::string name;
    std::string bytes;
};

struct ExpectedTable {
    std::optional<std::string> sheetName;  // absent for CSV
    Strings headers;
    std::vector<Strings> rows;  // every cell up to the header's width
};

// The user's message, or the table.
using Outcome = std::variant<std::string, ExpectedTable>;

struct HostileCase {
    std::string name;
    std::function<HostileFile()> file;
    Outcome expected;
};

inline std::string repeated(std::string_view text, std::size_t times) {
    std::string out;
    out.reserve(text.size() * times);
    for (std::size_t i = 0; i < times; ++i) out += text;
    return out;
}

// Workbooks, by kind.
std::vector<HostileCase> zipBombs();
std::vector<HostileCase> lyingDirectories();
std::vector<HostileCase> deflateStreams();
std::vector<HostileCase> xmlDeclarations();
std::vector<HostileCase> deepNesting();
std::vector<HostileCase> wideSheetRows();
std::vector<HostileCase> memoryFloods();
std::vector<HostileCase> sheetCellValues();
std::vector<HostileCase> sheetRowLimit();

// Text files, by kind.
std::vector<HostileCase> unclosedQuotesAndRowLimits();
std::vector<HostileCase> bytesAndEncodings();
std::vector<HostileCase> wideTextRows();

// Every group above.
inline constexpr std::vector<HostileCase> (*kAllGroups[])() = {
    zipBombs,          lyingDirectories,
    deflateStreams,    xmlDeclarations,
    deepNesting,       wideSheetRows,
    memoryFloods,      sheetCellValues,
    sheetRowLimit,     unclosedQuotesAndRowLimits,
    bytesAndEncodings, wideTextRows,
};

}  // namespace tessaline::hostile

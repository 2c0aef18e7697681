/*
 * Settles which columns and option values an analysis works with. autoMapColumns fills the column
 * options in place, asking guessColumn for a match when the present value is no key of the
 * option's table. The require functions turn a missing table or an empty choice into a
 * ValidationProblem, while the numeric options fall back quietly to a default or to none.
 */
#include "analysis/column_mapping.h"

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "analysis/amount.h"
#include "core/failures.h"
#include "core/text/decimal_text.h"
#include "core/text/unicode_text.h"
#include "core/tool_definition.h"
#include "intake/column_keys.h"

namespace tessaline {
namespace {

constexpr std::string_view kPaymentsInputId = "pay";
constexpr double kDefaultDays = 30;

// The view points into the string held by values, so it must not be used after that entry changes;
// a missing option reads as empty.
std::string_view valueOf(const OptionValues& values, std::string_view optionId) {
    const auto found = values.find(optionId);
    return found == values.end() ? std::string_view() : std::string_view(found->second);
}

// A decimal number with white space around it, or NaN or Infinity with an optional sign.
std::optional<double> parseNumber(std::string_view text) {
    text = trimText(text);
    const bool negative = text.starts_with('-');
    const std::string_view word = negative || text.starts_with('+') ? text.substr(1) : text;
    if (word == "NaN") return std::numeric_limits<double>::quiet_NaN();
    if (word == "Infinity")
        return negative ? -std::numeric_limits<double>::infinity()
                        : std::numeric_limits<double>::infinity();
    return parseDecimalText(text);
}

}  // namespace

std::string guessColumn(const LoadedTable& table, std::span<const std::string_view> aliases) {
    if (table.rowCount() == 0 || aliases.empty()) return {};
    std::vector<std::string> candidates;
    candidates.reserve(table.columnKeys().size());
    // Keeps the order of columnKeys(), so an index found here also picks the original key to
    // return.
    for (const std::string& key : table.columnKeys()) candidates.push_back(headerKey(key));
    const auto firstEqual = [&](const std::string& alias) -> std::optional<std::size_t> {
        for (std::size_t i = 0; i < candidates.size(); ++i)
            if (candidates[i] == alias) return i;
        return std::nullopt;
    };

    if (const auto exact = firstEqual(headerKey(aliases.front())))
        return table.columnKeys()[*exact];
    // An earlier alias that only partly matches wins over a later one that is equal, so the order
    // of the aliases matters.
    for (const std::string_view aliasText : aliases) {
        const std::string alias = headerKey(aliasText);
        if (const auto equal = firstEqual(alias)) return table.columnKeys()[*equal];
        for (std::size_t i = 0; i < candidates.size(); ++i) {
            const std::string& candidate = candidates[i];
            if (candidate.find(alias) != std::string::npos ||
                alias.find(candidate) != std::string::npos)
                return table.columnKeys()[i];
        }
    }
    return {};
}

void autoMapColumns(OptionValues& values, const TableMap& tables) {
    for (const OptionSpec& option : toolDefinition().options) {
        if (option.kind != OptionKind::column) continue;
        const auto table = tables.find(option.inputId);
        if (table == tables.end() || !table->second) continue;
        // Creates an empty entry when the option has none yet; the reference lets the guess below
        // replace it in place.
        std::string& value = values[std::string(option.id)];
        if (table->second->columnIndex(value)) continue;
        value =
            option.aliases.empty() ? std::string() : guessColumn(*table->second, option.aliases);
    }
}

const LoadedTable& requirePaymentsTable(const TableMap& tables) {
    const auto table = tables.find(kPaymentsInputId);
    if (table == tables.end() || !table->second)
        throw ValidationProblem("Add the payments file first.");
    return *table->second;
}

// A guess that found no column leaves an empty value, which ends in the same problem as an option
// never set.
std::string requireColumn(const OptionValues& values, std::string_view optionId,
                          std::string_view caption) {
    const std::string_view value = valueOf(values, optionId);
    if (value.empty()) throw ValidationProblem("Choose the " + std::string(caption) + " column.");
    return std::string(value);
}

double daysOption(const OptionValues& values) {
    std::string text(valueOf(values, "days"));
    // Every comma becomes a point, so "1,234" is 1.234 days here, where minimumAmountOption reads
    // 1234.
    for (char& c : text)
        if (c == ',') c = '.';
    return parseNumber(text).value_or(kDefaultDays);
}

std::optional<double> minimumAmountOption(const OptionValues& values) {
    const auto amount = parseAmount(trimText(valueOf(values, "minimum")));
    if (!amount || *amount == 0) return std::nullopt;
    // Drops the sign, so "-50" and "(50)" both give a minimum of 50.
    return std::fabs(*amount);
}

}  // namespace tessaline

// Which column holds the vendor, the amount, the invoice number and the date; the checks that
// open every run; and the reading of the "days" option.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/analysis_inputs.h"
#include "core/loaded_table.h"

namespace tessaline {

// The column key that best matches the aliases (best first), or "" when none matches or the
// table has no data rows. Keys and aliases are compared in their headerKey forms:
//  1. the first column equal to the first alias;
//  2. then for each alias in order: the first column equal to it, else the first column that
//     contains it or that it contains.
std::string guessColumn(const LoadedTable& table, std::span<const std::string_view> aliases);

// Fills every column option from the table of its input: a value that is still a column key
// of that table is kept, any other is guessed again. Options of inputs without a table are
// left alone.
void autoMapColumns(OptionValues& values, const TableMap& tables);

// The payments table; ValidationProblem "Add the payments file first." when there is none.
const LoadedTable& requirePaymentsTable(const TableMap& tables);

// The option's value; ValidationProblem "Choose the <caption> column." when it is missing or
// empty.
std::string requireColumn(const OptionValues& values, std::string_view optionId,
                          std::string_view caption);

// The "days" option as a number, with "," read as ".": "7,5" is 7.5. NaN and Infinity (with
// a sign) are read as what they name; a text that is not a number gives 30.
double daysOption(const OptionValues& values);

// The "minimum" option ("Ignore payments below") as an amount, read as amounts are: none when it
// is empty, unreadable or zero, so that the search then keeps every payment.
std::optional<double> minimumAmountOption(const OptionValues& values);

}  // namespace tessaline

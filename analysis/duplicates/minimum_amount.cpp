/*
 * Counts the payments under the minimum in one pass over the table, and separately words a given
 * count as an info finding.
 */
#include "analysis/duplicates/minimum_amount.h"

#include <string>
#include <string_view>

#include "analysis/amount.h"
#include "analysis/duplicates/payment_amount.h"

namespace tessaline {
namespace {

constexpr std::string_view kBelowMinimumTitle = "Payments below the minimum left out";
// The names in braces must match the keys that addBelowMinimumNote hands to fillTemplate.
constexpr std::string_view kBelowMinimumPattern =
    "{count} payments below {amount} were left out of the search.";

}  // namespace

std::size_t countPaymentsBelow(const LoadedTable& table, const SearchColumns& columns,
                               double minimum) {
    std::size_t below = 0;
    for (std::size_t row = 0; row < table.rowCount(); ++row) {
        // Only this verdict counts, so a row that paymentAmountOf judges any other way adds
        // nothing to the total.
        if (paymentAmountOf(table.row(row).cell(columns.amount), minimum).verdict ==
            AmountVerdict::belowMinimum)
            ++below;
    }
    return below;
}

void addBelowMinimumNote(std::size_t count, double minimum, FindingList& findings) {
    if (count == 0) return;
    addInfoFinding(findings, kBelowMinimumTitle,
                   fillTemplate(kBelowMinimumPattern, {{"count", std::to_string(count)},
                                                       {"amount", formatAmount(minimum)}}));
}

}  // namespace tessaline

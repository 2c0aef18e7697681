/*
 * Runs the duplicate search from options to finished result. Columns and day limit are resolved
 * first, so a bad option raises before any grouping. Payments are then grouped by amount, similar
 * vendors are paired, and the groups are searched under rules holding both the vendors and the day
 * limit. Vendor pairing and group search are handed the same budget object.
 */
#include "analysis/duplicates/find_duplicates.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "analysis/column_mapping.h"
#include "analysis/duplicates/amount_groups.h"
#include "analysis/duplicates/group_fields.h"
#include "analysis/duplicates/minimum_amount.h"
#include "analysis/duplicates/pair_rules.h"
#include "analysis/duplicates/search_budget.h"
#include "analysis/duplicates/shared_search.h"

namespace tessaline {

std::int64_t dayLimitOf(const OptionValues& values) {
    const double days = daysOption(values);
    if (!std::isfinite(days)) throw std::domain_error("Days apart is not a finite number.");
    // Cuts toward zero: 2.9 days becomes 2, and -0.5 becomes 0.
    const double whole = std::trunc(days);
    constexpr double kLimit = 9223372036854775807.0;  // 2^63, the first value past int64
    // Converting a double outside int64's range is undefined, so both ends are clamped before the
    // cast.
    if (whole >= kLimit) return std::numeric_limits<std::int64_t>::max();
    if (whole <= -kLimit) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(whole);
}

AnalysisResult findDuplicates(const TableMap& tables, const OptionValues& values) {
    return findDuplicates(tables, values, kSearchStepBudget);
}

AnalysisResult findDuplicates(const TableMap& tables, const OptionValues& values,
                              std::uint64_t stepBudget) {
    const LoadedTable& table = requirePaymentsTable(tables);
    const SearchColumns columns = searchColumnsOf(table, values);
    const std::int64_t dayLimit = dayLimitOf(values);

    const std::optional<double> minimum = minimumAmountOption(values);
    AmountGroups groups(table, columns, minimum.value_or(0));
    const DateOrder dateOrder = groupPayments(table, columns, groups);
    SearchBudget budget(stepBudget);
    // The catalog holds only the vendors of payments that share their amount with another.
    groups.vendors().findSimilarPairs(budget);

    const PairRules rules{groups.vendors(), dayLimit};
    AnalysisResult result = searchGroups(table, columns, dateOrder, groups, rules, budget);
    // An unset minimum and a minimum of 0 group alike, but only a set one adds the note.
    if (minimum)
        addBelowMinimumNote(countPaymentsBelow(table, columns, *minimum), *minimum,
                            result.findings);
    return result;
}

}  // namespace tessaline

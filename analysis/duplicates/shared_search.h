// The duplicate search shared between two threads: the grouping's passes over every row or
// payment, and the pair search over the groups, each in pieces that this thread and a worker
// take. Either gives what one thread alone would give; small tables run on this thread only.
#pragma once

#include "analysis/dates.h"
#include "analysis/duplicates/amount_groups.h"
#include "analysis/duplicates/duplicate_result.h"
#include "analysis/duplicates/group_fields.h"
#include "analysis/duplicates/pair_rules.h"
#include "analysis/duplicates/search_budget.h"
#include "core/analysis_result.h"
#include "core/loaded_table.h"

namespace tessaline {

// Runs the steps of groups (amount_groups.h) over its table, and meanwhile reads the order of
// the date column's dates from all its cells, which it returns.
DateOrder groupPayments(const LoadedTable& table, const SearchColumns& columns,
                        AmountGroups& groups);

// Searches every group of groups for pairs by rules, reading dates in order, and gives the
// result (finishResult), which tells whether the search stopped early.
AnalysisResult searchGroups(const LoadedTable& table, const SearchColumns& columns, DateOrder order,
                            const AmountGroups& groups, const PairRules& rules,
                            SearchBudget& budget);

// The result of the most valuable pairs in builder (keepBest): its summary, then its table,
// pairs with their ids (whose dates are read in order) and findings, written at once when there
// are enough pairs.
// groups: the search's, whose payments the pairs' ids are made from; none leaves the ids unset.
AnalysisResult finishResult(DuplicateResultBuilder& builder, const SearchColumns& columns,
                            DateOrder order, const AmountGroups* groups, std::size_t paymentCount,
                            bool searchCutShort);

}  // namespace tessaline

// The "Ignore payments below" option: payments of a smaller absolute amount are left out of the
// search, and the result says how many.
#pragma once

#include <cstddef>

#include "analysis/duplicates/group_fields.h"
#include "core/analysis_result.h"
#include "core/loaded_table.h"

namespace tessaline {

// The payments (rows with a readable amount of at least a cent) below minimum.
std::size_t countPaymentsBelow(const LoadedTable& table, const SearchColumns& columns,
                               double minimum);

// Adds the note that count payments below minimum were left out, when there were any.
void addBelowMinimumNote(std::size_t count, double minimum, FindingList& findings);

}  // namespace tessaline

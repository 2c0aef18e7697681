// Thorough checks: the duplicate search with the rules of thorough_rules.h, which find bills
// paid twice that the standard rules miss (look-alike invoice numbers, another vendor record,
// tax added) and leave out what only looks like them (reversals, invoice lines, recurring
// series, placeholder vendors, other currencies).
#pragma once

#include <cstdint>

#include "analysis/duplicates/search_budget.h"
#include "core/analysis_inputs.h"
#include "core/analysis_result.h"

namespace tessaline {

// The same inputs as findDuplicates, and the optional "currency" column. Raises what it raises.
// Stops at kMaxReportedPairs pairs, keeping the most likely, or when the budget runs out; the
// result then says so. Pure; runs on any thread.
AnalysisResult findThoroughDuplicates(const TableMap& tables, const OptionValues& values,
                                      std::uint64_t stepBudget = kSearchStepBudget);

}  // namespace tessaline

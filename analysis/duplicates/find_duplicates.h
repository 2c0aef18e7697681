// The duplicate search: pairs of payments of the same amount whose vendors match closely and
// whose invoice numbers are equal or nearly equal, or whose dates lie within the day limit.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/analysis_inputs.h"
#include "core/analysis_result.h"

namespace tessaline {

// Reported pairs a result keeps at most: each holds a table row and a finding, about half a
// kilobyte, so 100 MB at the bound, which a desktop holds with room to spare while the
// application's table, search and sort build their indexes of it; far fewer are more than anyone
// can review. Real ledgers of 200,000 payments report a few thousand, a city's checkbook some
// 100,000. Past the bound the search goes on and keeps the most valuable pairs.
inline constexpr std::size_t kMaxReportedPairs = 200000;
// Pairs held while the search goes on past the bound: the least valuable half is dropped each
// time this many are in.
inline constexpr std::size_t kPairsHeldAtOnce = 2 * kMaxReportedPairs;

// Bytes of cell text in the reported pairs after which the search stops as well. Each pair
// copies its cells (the vendor twice, in the row and the finding's title), so a file of a few
// hundred payments with cells of 100 KB would otherwise make gigabytes of result; ordinary pairs
// hold a few hundred bytes, so this bound is reached only after far more than kMaxReportedPairs
// of them.
inline constexpr std::size_t kMaxReportedTextBytes = std::size_t{128} << 20;

// The "days" option as a whole number of days, clamped to what int64 holds; std::domain_error
// when it reads as NaN or an infinity.
std::int64_t dayLimitOf(const OptionValues& values);

// The analysis of the payments table ("pay") with the vendor, amount, invoice, date and days
// options. Past kMaxReportedPairs pairs the result keeps the most valuable (high before medium,
// then the larger amount, then the first found), in the order they were found; the search stops
// early at kMaxReportedTextBytes of their texts, or when it runs out of its work budget
// (search_budget.h). The result then says so in incompleteNotice and its summary. Raises
// ValidationProblem when the table or a required column is missing, and std::domain_error when
// "days" reads as NaN or an infinity. Pure; runs on any thread.
AnalysisResult findDuplicates(const TableMap& tables, const OptionValues& values);

// The same with another work budget, in steps (search_budget.h).
AnalysisResult findDuplicates(const TableMap& tables, const OptionValues& values,
                              std::uint64_t stepBudget);

}  // namespace tessaline

// The duplicate search: pairs of payments of the same amount whose vendors match closely and
// whose invoice numbers are equal or nearly equal, or whose dates lie within the day limit.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/analysis_inputs.h"
#include "core/analysis_result.h"

namespace tessaline {

// Reported pairs after which the search stops: each pair holds a table row and a finding
// (about half a kilobyte), and far fewer are more than anyone can review. Real ledgers of
// 200,000 payments report a few thousand.
inline constexpr std::size_t kMaxReportedPairs = 100000;

// The analysis of the payments table ("pay") with the vendor, amount, invoice, date and days
// options. The search stops early at kMaxReportedPairs pairs or when it runs out of its work
// budget (search_budget.h); the result then says so in incompleteNotice and its summary. Raises ValidationProblem when the table or a required column is missing, and
// std::domain_error when "days" reads as NaN or an infinity. Pure; runs on any thread.
AnalysisResult findDuplicates(const TableMap& tables, const OptionValues& values);

// The same with another work budget, in steps (search_budget.h).
AnalysisResult findDuplicates(const TableMap& tables, const OptionValues& values, std::uint64_t stepBudget);

}  // namespace tessaline

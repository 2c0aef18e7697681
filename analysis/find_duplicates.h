// The duplicate search: pairs of payments of the same amount whose vendors match closely and
// whose invoice numbers are equal or nearly equal, or whose dates lie within the day limit.
#pragma once

#include <cstddef>

#include "core/analysis_inputs.h"
#include "core/analysis_result.h"

namespace tessaline {

// Reported pairs after which the search stops: each pair holds a table row and a finding
// (about half a kilobyte), and far fewer are more than anyone can review. Real ledgers of
// 200,000 payments report a few thousand.
inline constexpr std::size_t kMaxReportedPairs = 100000;

// Pairs of payments with the same amount and vendor whose invoices and dates are compared,
// after which the search stops: about two seconds of work. A 200,000-row ledger compares a
// few hundred thousand; only a file of one amount and few vendors reaches the bound.
inline constexpr std::size_t kMaxComparedPairs = 50'000'000;

// The analysis of the payments table ("pay") with the vendor, amount, invoice, date and days
// options. Raises ValidationProblem when the table or a required column is missing, and
// std::domain_error when "days" reads as NaN or an infinity. Pure; runs on any thread.
AnalysisResult findDuplicates(const TableMap& tables, const OptionValues& values);

}  // namespace tessaline

// What the exports show of an applied review store: each pair's decision, the status texts and
// the line that sums the review up. With no decision on any of a result's pairs the exports are
// exactly those without a store.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/analysis_result.h"
#include "core/review_decisions.h"

namespace tessaline {

// The decision on each of the result's pairs, in their order; null for a pair without one.
// Empty when no pair has one (or no store is applied): the exports then show no review.
std::vector<const Decision*> decisionsOfPairs(const AnalysisResult& result,
                                              const CurrentDecisions* decisions);

// How many of the pairs have a decision: the decisions applied.
std::size_t decidedCount(std::span<const Decision* const> decisions);

// "Open", "Confirmed duplicate", "Not a duplicate", "Recovered": the English labels of the
// exports, which the interface translates.
std::string_view reviewStatusLabel(ReviewStatus status);

// The label, followed for a recovered pair by the amount: "Recovered (1,290.50)". "Open" for none.
std::string reviewStatusText(const Decision* decision);

// How many of the pairs are confirmed, recovered (with the money) and dismissed, a part each,
// leaving out the statuses no pair has: "3 confirmed", "1 recovered, 1,290.50", "2 dismissed".
std::vector<FilledTemplate> reviewStateParts(std::span<const Decision* const> decisions);

// The parts' texts joined by " · ": the review's line in the exports.
std::string joinedReviewState(const std::vector<FilledTemplate>& parts);

// The amount of a recovered decision, formatted as the result's money.
std::string recoveredAmountText(std::int64_t cents);

}  // namespace tessaline

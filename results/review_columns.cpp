/*
 * Matches the stored review decisions to a result's pairs and words them for the exports.
 * decisionsOfPairs comes first: its list of pointers, one for each pair or empty, is what the
 * counting and summary functions take. Null means that nobody has decided on the pair, and an
 * empty list means that no review is shown at all.
 */
#include "results/review_columns.h"

#include <algorithm>
#include <array>

#include "analysis/amount.h"

namespace tessaline {
namespace {

// Indexed by the numeric value of ReviewStatus, so the order must follow the enum and a new status
// needs a label here.
constexpr std::array<std::string_view, 4> kStatusLabels{"Open", "Confirmed duplicate",
                                                        "Not a duplicate", "Recovered"};

// The names in braces must match the keys reviewStateParts passes to fillTemplate.
constexpr std::string_view kConfirmedPattern = "{count} confirmed";
constexpr std::string_view kRecoveredPattern = "{count} recovered, {amount}";
constexpr std::string_view kDismissedPattern = "{count} dismissed";

}  // namespace

std::vector<const Decision*> decisionsOfPairs(const AnalysisResult& result,
                                              const CurrentDecisions* decisions) {
    std::vector<const Decision*> ofPairs;
    // No store and an empty store both give the empty list.
    if (!decisions || decisions->empty()) return ofPairs;
    ofPairs.reserve(result.pairs.size());
    for (const ResultPair& pair : result.pairs) {
        const auto found = decisions->find(pair.id);
        // Points into the caller's store instead of copying, so the store must outlive the list
        // and stay unchanged while it is used.
        ofPairs.push_back(found == decisions->end() ? nullptr : &found->second);
    }
    // A store may hold decisions on other pairs only. Three pairs would then give three nulls, and
    // clearing them keeps the exports free of a "Status" column with nothing but "Open".
    if (decidedCount(ofPairs) == 0) ofPairs.clear();
    return ofPairs;
}

std::size_t decidedCount(std::span<const Decision* const> decisions) {
    return static_cast<std::size_t>(
        std::count_if(decisions.begin(), decisions.end(), [](const Decision* d) { return d; }));
}

std::string_view reviewStatusLabel(ReviewStatus status) {
    return kStatusLabels[static_cast<std::size_t>(status)];
}

std::string recoveredAmountText(std::int64_t cents) {
    // Converted before dividing, since integer division would lose the cents: 129050 becomes
    // 1290.5, shown as "1,290.50".
    return formatAmount(static_cast<double>(cents) / 100);
}

std::string reviewStatusText(const Decision* decision) {
    if (!decision) return std::string(reviewStatusLabel(ReviewStatus::open));
    std::string text(reviewStatusLabel(decision->status));
    if (decision->status == ReviewStatus::recovered && decision->recoveredCents)
        text += " (" + recoveredAmountText(*decision->recoveredCents) + ")";
    return text;
}

std::vector<FilledTemplate> reviewStateParts(std::span<const Decision* const> decisions) {
    std::size_t confirmed = 0, recovered = 0, dismissed = 0;
    // Summed in whole cents, so no rounding builds up: 100000 and 29050 give "2 recovered,
    // 1,290.50". A recovered pair without an amount raises the count and adds 0.
    std::int64_t recoveredCents = 0;
    for (const Decision* decision : decisions) {
        if (!decision) continue;
        switch (decision->status) {
            case ReviewStatus::confirmed:
                ++confirmed;
                break;
            case ReviewStatus::recovered:
                ++recovered;
                recoveredCents += decision->recoveredCents.value_or(0);
                break;
            case ReviewStatus::dismissed:
                ++dismissed;
                break;
            // A decision may set a pair back to open. decidedCount includes it, but it gets no
            // part, so the parts can add up to less than that count.
            case ReviewStatus::open:
                break;
        }
    }
    std::vector<FilledTemplate> parts;
    if (confirmed)
        parts.push_back(fillTemplate(kConfirmedPattern, {{"count", std::to_string(confirmed)}}));
    if (recovered)
        parts.push_back(
            fillTemplate(kRecoveredPattern, {{"count", std::to_string(recovered)},
                                             {"amount", recoveredAmountText(recoveredCents)}}));
    if (dismissed)
        parts.push_back(fillTemplate(kDismissedPattern, {{"count", std::to_string(dismissed)}}));
    return parts;
}

std::string joinedReviewState(const std::vector<FilledTemplate>& parts) {
    std::string line;
    for (const FilledTemplate& part : parts) {
        if (!line.empty()) line += " \u00B7 ";
        line += part.text;
    }
    return line;
}

}  // namespace tessaline

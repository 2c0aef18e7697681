/*
 * Checks how stored review decisions are lined up with a result's pairs, and how such a list is
 * summed up in one line. decisionsOfPairs looks up each pair's id in the store, and
 * reviewStateParts counts what the resulting list holds, passing over its null entries.
 */
#include "results/review_columns.h"

#include <gtest/gtest.h>

#include <vector>

namespace tessaline {
namespace {

Decision decided(PairId pair, ReviewStatus status, std::optional<std::int64_t> cents = {}) {
    return {pair, status, "", cents, "ann", "2026-12-18T06:45:09Z"};
}

TEST(ReviewColumns, DecisionsOfPairsAreTheStoresOnThisResultsPairsOnly) {
    AnalysisResult result;
    result.pairs = {{0, 1, "same-invoice", 10}, {2, 3, "within-days", 20}};
    // The store knows only pair 30, while the result has 10 and 20. The list then comes back
    // empty, not as two nulls.
    CurrentDecisions store{{30, decided(30, ReviewStatus::confirmed)}};
    EXPECT_TRUE(decisionsOfPairs(result, &store).empty()) << "none of its pairs is decided";
    EXPECT_TRUE(decisionsOfPairs(result, nullptr).empty());
    store[20] = decided(20, ReviewStatus::dismissed);
    const std::vector<const Decision*> ofPairs = decisionsOfPairs(result, &store);
    ASSERT_EQ(ofPairs.size(), 2u);
    EXPECT_EQ(ofPairs[0], nullptr);
    // The list points at the store's own entries, so the store must outlive it.
    EXPECT_EQ(ofPairs[1], &store.at(20));
}

TEST(ReviewColumns, TheStateLineCountsEachStatusAndTheMoneyRecovered) {
    const Decision a = decided(1, ReviewStatus::confirmed), b = decided(2, ReviewStatus::confirmed),
                   c = decided(3, ReviewStatus::recovered, 100050),
                   d = decided(4, ReviewStatus::recovered, 29000),
                   e = decided(5, ReviewStatus::dismissed), f = decided(6, ReviewStatus::open);
    // The null and the open decision are not counted. The two recovered amounts add up to 100050 +
    // 29000 = 129050 cents, shown as 1,290.50.
    const std::vector<const Decision*> all{&a, nullptr, &b, &c, &d, &e, &f};
    EXPECT_EQ(joinedReviewState(reviewStateParts(all)),
              "2 confirmed \u00B7 2 recovered, 1,290.50 \u00B7 1 dismissed");
    // A status that no decision has is left out of the line instead of being shown as 0.
    const std::vector<const Decision*> some{&e, &f};
    EXPECT_EQ(joinedReviewState(reviewStateParts(some)), "1 dismissed");
    EXPECT_TRUE(reviewStateParts(std::vector<const Decision*>{&f, nullptr}).empty());
}

}  // namespace
}  // namespace tessaline

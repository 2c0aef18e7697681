/*
 * Checks that one builder can take over the pairs of another in a chosen order, and that a merge
 * which would reach the limit changes nothing. Both tests fill two builders with pairs from one
 * small table; the first also finishes the merged builder and reads the rows and metrics of the
 * result.
 */
#include "analysis/duplicates/duplicate_result.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/duplicates/shared_search.h"
#include "intake/read_table.h"

namespace tessaline {
namespace {

// Being static, the table outlives the builders that are given it and its cell spans.
const LoadedTable& eightRows() {
    static const LoadedTable table =
        readTable("vendor,amount\nA,1\nA,1\nB,2\nB,2\nC,3\nC,3\nD,4\nD,4\n", "pay.csv");
    return table;
}

// Adds the pair of a row and the next, of equal invoices.
void addPairFrom(DuplicateResultBuilder& builder, std::size_t row, double amount) {
    // The row after this one is paired too, so row may be at most 6.
    const CellSpan vendor = eightRows().cellSpans(row)[0];
    builder.addPair(row, row + 1, {vendor, {}, {}, {}, {}}, amount, {PairReason::sameInvoice, 0});
}

std::vector<std::string> rowsCells(const AnalysisResult& result) {
    std::vector<std::string> cells;
    for (const auto row : result.tables.at(0).rows) cells.emplace_back(row[0]);
    return cells;
}

TEST(DuplicateResultBuilder, AppendsAnothersPairsInTheOrderOfTheRangesGiven) {
    // A worker that took the pieces last first found the pair of rows 6 and 7 first, then
    // those of the piece before.
    DuplicateResultBuilder ours(eightRows(), {});
    DuplicateResultBuilder worker(eightRows(), {});
    addPairFrom(ours, 0, 1.25);
    addPairFrom(worker, 6, 4.0);
    addPairFrom(worker, 2, 2.0);
    addPairFrom(worker, 4, 3.0);
    // Each range is a half-open span of positions in the worker's list, not of rows: {1, 3} takes
    // the pairs from rows 2 and 4, then {0, 1} the one from row 6.
    const std::vector<DuplicateResultBuilder::PairRange> inPieceOrder{{1, 3}, {0, 1}};
    ASSERT_TRUE(ours.appendUnlessFull(worker, inPieceOrder));
    const AnalysisResult result =
        finishResult(ours, SearchColumns{.vendor = 0, .amount = 1, .invoice = {}, .date = {}},
                     DateOrder::automatic, nullptr, 8, false);
    EXPECT_EQ(rowsCells(result), (std::vector<std::string>{"2 & 3", "4 & 5", "6 & 7", "8 & 9"}));
    EXPECT_EQ(result.metrics[1].value, "4");
    // 1.25 + 2 + 3 + 4, one amount per pair.
    EXPECT_EQ(result.metrics[2].value, "10.25");
}

TEST(DuplicateResultBuilder, AppendsNothingWhenTogetherTheyFillTheResult) {
    DuplicateResultBuilder ours(eightRows(), {});
    DuplicateResultBuilder worker(eightRows(), {});
    // Stops one pair short of the limit, so the worker's single pair would reach it exactly.
    // Repeating the same pair is enough, since the count decides.
    for (std::size_t pair = 0; pair + 1 < kPairsHeldAtOnce; ++pair) addPairFrom(ours, 0, 1.0);
    addPairFrom(worker, 2, 2.0);
    const std::vector<DuplicateResultBuilder::PairRange> all{{0, 1}};
    EXPECT_FALSE(ours.appendUnlessFull(worker, all));
    // The unchanged size shows that a refused merge leaves no part of the worker's pairs behind.
    EXPECT_EQ(ours.size(), kPairsHeldAtOnce - 1);
    EXPECT_FALSE(ours.full());
}

}  // namespace
}  // namespace tessaline

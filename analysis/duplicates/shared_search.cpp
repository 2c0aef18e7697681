#include "analysis/duplicates/shared_search.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "analysis/duplicates/duplicate_result.h"
#include "analysis/duplicates/pair_identity.h"
#include "analysis/duplicates/pair_search.h"
#include "platform/concurrency/alongside.h"
#include "platform/memory/huge_pages.h"

namespace tessaline {
namespace {

// Below this many rows (or payments) the passes that could run at once run one after the
// other: a worker thread takes some 50 microseconds to start, about what reading ten thousand
// dates takes.
constexpr std::size_t kRowsWorthAWorker = 16384;
// Rows in a piece of the passes over every row that two threads share: the amounts, the dates.
constexpr std::size_t kRowsPerPiece = 4096;
// The same for distinct vendor cells, whose keys take some 0.3 microseconds each to make.
constexpr std::size_t kCellsWorthAWorker = 1024;
// Pieces of the pair search: enough that the side that ends first waits little for the other,
// few enough that breaking the batches of small groups at their ends costs little.
constexpr std::size_t kSearchPieces = 32;
// Below this many pairs the table and the findings are written one after the other: a worker
// thread takes some 50 microseconds to start, about what a thousand findings take.
constexpr std::size_t kPairsWorthAWorker = 1024;

// The pieces that cover this many rows, and the rows [begin, end) of one of them.
std::size_t rowPieceCount(std::size_t rows) { return (rows + kRowsPerPiece - 1) / kRowsPerPiece; }
struct RowRange {
    std::size_t begin;
    std::size_t end;
};
RowRange rowsOfPiece(std::size_t piece, std::size_t rows) {
    return {piece * kRowsPerPiece, std::min(rows, (piece + 1) * kRowsPerPiece)};
}

// Notes the work of the groups [begin, end), summed from begin, and returns it. A group's work
// is counted from its members, which are listed; its members that share their vendor with
// another, whose fields are read as well and count kReadWork more each; and its pairs of
// members with the same vendor, which are compared.
std::uint64_t countWork(const AmountGroups& groups, std::size_t begin, std::size_t end,
                        LargeVector<std::uint64_t>& workThrough) {
    constexpr std::uint64_t kReadWork = 2;
    // Members of each vendor in the group.
    std::vector<std::uint32_t> seen(groups.vendors().size());
    std::uint64_t work = 0;
    for (std::size_t g = begin; g < end; ++g) {
        const auto vendors = groups.groupVendors(g);
        if (vendors.size() >= 2) {
            work += vendors.size();
            for (const VendorId vendor : vendors) {
                const std::uint32_t before = seen[vendor]++;
                work += before + (before == 1 ? 2 * kReadWork : before > 1 ? kReadWork : 0);
            }
            for (const VendorId vendor : vendors) seen[vendor] = 0;
        }
        workThrough[g] = work;
    }
    return work;
}

// Where pieces of about equal work begin, with groupCount() after the last: at most this many
// pieces, fewer where one group holds the work of several (as in a file of one amount). The
// work is counted over the two halves of the groups at once.
std::vector<std::size_t> pieceStarts(const AmountGroups& groups, std::size_t pieces) {
    const std::size_t groupCount = groups.groupCount();
    const std::size_t half = groupCount / 2;
    LargeVector<std::uint64_t> workThrough(groupCount);  // from the start of each half, then of all
    Unshared<std::uint64_t> secondWork;
    std::uint64_t firstWork = 0;
    runAlongside([&] { secondWork.value = countWork(groups, half, groupCount, workThrough); },
                 [&] { firstWork = countWork(groups, 0, half, workThrough); });
    for (std::size_t g = half; g < groupCount; ++g) workThrough[g] += firstWork;
    const std::uint64_t work = firstWork + secondWork.value;
    std::vector<std::size_t> starts{0};
    for (std::size_t piece = 1; piece < pieces && work > 0; ++piece) {
        // One past the group in which the work passes this piece's share.
        const std::uint64_t target = (work * piece + pieces - 1) / pieces;
        const auto found = std::lower_bound(workThrough.begin(), workThrough.end(), target);
        const auto start = static_cast<std::size_t>(found - workThrough.begin()) + 1;
        if (start > starts.back() && start < groupCount) starts.push_back(start);
    }
    starts.push_back(groupCount);
    return starts;
}

// What the search reads, on both threads alike.
struct SearchInputs {
    const LoadedTable& table;
    const SearchColumns& columns;
    DateOrder order;
    const AmountGroups& groups;
    const PairRules& rules;
};

// One thread's search of the pieces it takes, made on that thread, so that its fields and
// working space come from that thread's heap and go back to it.
class SideSearch {
  public:
    SideSearch(const SearchInputs& in, const std::vector<std::size_t>& starts, SearchBudget& steps,
               DuplicateResultBuilder& pairs,
               std::vector<DuplicateResultBuilder::PairRange>* pairsByPiece)
        : starts_(starts),
          pairs_(pairs),
          pairsByPiece_(pairsByPiece),
          fields_(in.table, in.columns, in.order, PairSearch::slotsNeeded(in.groups)),
          search_(in.groups, fields_, in.rules, steps, pairs) {}
    SideSearch(const SideSearch&) = delete;
    SideSearch& operator=(const SideSearch&) = delete;

    void operator()(std::size_t piece) {
        const std::size_t firstPair = pairs_.size();
        search_.run(starts_[piece], starts_[piece + 1]);
        if (pairsByPiece_) (*pairsByPiece_)[piece] = {firstPair, pairs_.size()};
    }

  private:
    const std::vector<std::size_t>& starts_;
    DuplicateResultBuilder& pairs_;
    std::vector<DuplicateResultBuilder::PairRange>* pairsByPiece_;  // where noted
    GroupFields fields_;
    PairSearch search_;
};

// What the worker's side writes as it goes.
struct WorkerSide {
    SearchBudget steps;
    DuplicateResultBuilder pairs;
};

// Searches the pieces on two threads: this one's into builder with the budget, the worker's
// into pairs of its own with a copy of the budget. The worker's pairs count only when one search
// would have reached them all: its pieces fit in the budget and the result that this thread's
// left. Returns the first group from which one search must go on, so that the result never
// depends on how the pieces fell.
std::size_t searchShared(const SearchInputs& in, const std::vector<std::size_t>& starts,
                         SearchBudget& budget, DuplicateResultBuilder& builder) {
    const std::size_t pieces = starts.size() - 1;
    const std::uint64_t stepsBefore = budget.left();
    const DuplicateResultBuilder::ShownColumns shown{in.columns.invoiceSet, in.columns.dateSet};
    Unshared<WorkerSide> worker{
        {SearchBudget(stepsBefore), DuplicateResultBuilder(in.table, shown)}};
    std::vector<DuplicateResultBuilder::PairRange> workerPairs(pieces);  // by piece
    const std::size_t ourPieces = shareFromBothEnds(pieces, [&](int side) {
        return side == 0
                   ? SideSearch(in, starts, budget, builder, nullptr)
                   : SideSearch(in, starts, worker.value.steps, worker.value.pairs, &workerPairs);
    });
    const std::uint64_t workerSpent = stepsBefore - worker.value.steps.left();
    const std::span<const DuplicateResultBuilder::PairRange> inOrder(
        workerPairs.begin() + static_cast<std::ptrdiff_t>(ourPieces), workerPairs.end());
    // This side's budget may have refused a step larger than what it has left, which one search
    // would have stopped at.
    if (budget.exhausted() || worker.value.steps.exhausted() || workerSpent > budget.left() ||
        !builder.appendUnlessFull(worker.value.pairs, inOrder))
        return starts[ourPieces];
    budget.spend(workerSpent);
    return starts[pieces];
}

}  // namespace

DateOrder groupPayments(const LoadedTable& table, const SearchColumns& columns,
                        AmountGroups& groups) {
    const std::size_t rows = table.rowCount();
    const std::size_t pieces = rowPieceCount(rows);

    // Each piece of rows writes its payments where its rows begin; the pieces are then closed up.
    std::vector<AmountGroups::KeptPayments> kept(pieces);
    const auto keepPiece = [&](std::size_t piece) {
        const RowRange range = rowsOfPiece(piece, rows);
        kept[piece] = {range.begin, groups.keepPayments(range.begin, range.end)};
    };
    if (rows >= kRowsWorthAWorker) {
        shareFromBothEnds(pieces, [&](int) { return keepPiece; });
    } else {
        for (std::size_t piece = 0; piece < pieces; ++piece) keepPiece(piece);
    }
    groups.closeUpPayments(kept);

    // Grouping by amount has no second thread, so the worker reads the dates meanwhile, in
    // pieces from the last; this thread then takes the pieces it has not reached.
    std::array<Unshared<DateOrderDetector>, 2> dates;  // by side
    if (columns.dateSet && rows >= kRowsWorthAWorker) {
        shareFromBothEnds(pieces, [&](int side) {
            if (side == 0) groups.groupByAmount();
            return [&, side](std::size_t piece) {
                const RowRange range = rowsOfPiece(piece, rows);
                addDateEvidence(table, columns, range.begin, range.end,
                                dates[static_cast<std::size_t>(side)].value);
            };
        });
    } else {
        groups.groupByAmount();
        addDateEvidence(table, columns, 0, rows, dates[0].value);
    }
    dates[0].value.add(dates[1].value);

    groups.sortIntoGroups();

    // The members' cells in two halves of the payments at once, each numbering its own vendor
    // cells; then the vendor keys of all distinct cells in two runs at once.
    const std::size_t payments = groups.paymentCount();
    const std::size_t middle = payments / 2;
    VendorCellIds firstCells;
    Unshared<VendorCellIds> secondCells;
    runAlongsideIf(
        payments >= kRowsWorthAWorker,
        [&] {
            groups.readMemberCells(middle, payments, secondCells.value, AmountGroups::kSecondHalf);
        },
        [&] { groups.readMemberCells(0, middle, firstCells, 0); });
    const std::size_t firstHalfCells = firstCells.size();
    const std::vector<std::uint32_t> wholeIdOfSecond =
        AmountGroups::numberVendorCells(firstCells, secondCells.value);
    std::array<Unshared<VendorKeyRun>, 2> keyRuns;
    const auto cellCount = static_cast<std::uint32_t>(firstCells.size());
    const std::uint32_t cellMiddle = cellCount >= kCellsWorthAWorker ? cellCount / 2 : cellCount;
    runAlongsideIf(
        cellMiddle < cellCount, [&] { keyRuns[1].value.make(firstCells, cellMiddle, cellCount); },
        [&] { keyRuns[0].value.make(firstCells, 0, cellMiddle); });
    const std::array<const VendorKeyRun*, 2> runs{&keyRuns[0].value, &keyRuns[1].value};
    groups.identifyVendors(firstCells, firstHalfCells, wholeIdOfSecond, runs);

    return dates[0].value.order();
}

AnalysisResult searchGroups(const LoadedTable& table, const SearchColumns& columns, DateOrder order,
                            const AmountGroups& groups, const PairRules& rules,
                            SearchBudget& budget) {
    const SearchInputs in{table, columns, order, groups, rules};
    DuplicateResultBuilder builder(table, {columns.invoiceSet, columns.dateSet});
    const std::size_t groupCount = groups.groupCount();
    const std::size_t payments = groups.paymentCount();
    // A small search, or one whose work lies all in one group (as in a file of one amount), is
    // not shared.
    const std::vector<std::size_t> starts = payments < kRowsWorthAWorker
                                                ? std::vector<std::size_t>{0, groupCount}
                                                : pieceStarts(groups, kSearchPieces);
    const std::size_t searched = starts.size() > 2 ? searchShared(in, starts, budget, builder) : 0;
    // One thread from here on adds the pairs in their order, so the builder may drop the least
    // valuable as it goes.
    builder.keepMostValuable();
    if (searched < groupCount) {
        GroupFields fields(table, columns, order, PairSearch::slotsNeeded(groups));
        PairSearch(groups, fields, rules, budget, builder).run(searched, groupCount);
    }
    return finishResult(builder, columns, order, &groups, payments, budget.exhausted());
}

AnalysisResult finishResult(DuplicateResultBuilder& builder, const SearchColumns& columns,
                            DateOrder order, const AmountGroups* groups, std::size_t paymentCount,
                            bool searchCutShort) {
    builder.keepBest();
    AnalysisResult result = builder.summary(paymentCount, searchCutShort);
    Unshared<ResultTable> table;
    Unshared<FindingList> findings;
    Unshared<std::vector<ResultPair>> pairs;
    // The findings, the larger share, are written here: where the worker's processor runs the
    // slower, it then holds up only the smaller.
    runAlongsideIf(
        builder.size() >= kPairsWorthAWorker,
        [&] {
            builder.writeTable(table.value);
            builder.writePairs(pairs.value);
            if (groups)
                assignPairIds({builder.table(), columns, order, groups->vendors()},
                              groups->keysOfGroupsHolding(pairs.value), pairs.value);
        },
        [&] { builder.writeFindings(findings.value); });
    result.findings = std::move(findings.value);
    result.tables.push_back(std::move(table.value));
    result.pairs = std::move(pairs.value);
    return result;
}

}  // namespace tessaline

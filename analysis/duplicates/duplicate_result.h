// Builds the result of the duplicate search from the pairs it reports: the table rows, the
// findings, the metrics and the summary, with the texts users and exports see.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "analysis/duplicates/find_duplicates.h"
#include "analysis/duplicates/pair_rules.h"
#include "core/analysis_result.h"
#include "core/loaded_table.h"
#include "platform/memory/huge_pages.h"

namespace tessaline {

class DuplicateResultBuilder {
  public:
    // Which optional columns are set: the rows show "a / b" for a set column (whose cells may
    // be empty when it is not in the table) and an empty cell for one that is not.
    struct ShownColumns {
        bool invoiceSet = false;
        bool dateSet = false;
    };

    // Where the table cells a pair shows lie, as the rows give them for the shown columns:
    // empty for a column that is not set or not in the table.
    struct PairCells {
        CellSpan vendor;  // a's
        CellSpan invoiceA;
        CellSpan invoiceB;
        CellSpan dateA;
        CellSpan dateB;
    };

    DuplicateResultBuilder(const LoadedTable& table, ShownColumns columns);

    // Adds a reported pair (a before b in file order) with its cells, which the search has at
    // hand, so that the rows are not read again.
    void addPair(std::size_t rowA, std::size_t rowB, const PairCells& cells, double amountA,
                 PairVerdict verdict);
    // True once kMaxReportedTextBytes of their cell texts are in, or, unless the builder keeps
    // the most valuable pairs, kPairsHeldAtOnce pairs: the search must stop.
    bool full() const {
        return reportedTextBytes_ >= kMaxReportedTextBytes ||
               (!keepingMostValuable_ && reported_.size() >= kPairsHeldAtOnce);
    }
    // From now on, whenever kPairsHeldAtOnce pairs are in, keeps only the most valuable
    // kMaxReportedPairs: for a search on one thread, which adds the pairs in their order.
    void keepMostValuable() { keepingMostValuable_ = true; }
    bool keepingMostValuable() const { return keepingMostValuable_; }
    // Keeps only the kMaxReportedPairs most valuable pairs, in the order they were added: high
    // before medium, then the larger absolute amount, then the first added.
    void keepBest();
    // True once keepBest has dropped pairs worth as much as any pair of this amount can be: the
    // search need not look for more of them.
    bool keepsNoneOf(double amount) const {
        return dropped_ && !(Worth{true, amount < 0 ? -amount : amount} > leastKept_);
    }
    // Notes that pairs of this amount were left out without being found, so not counted.
    void noteLeftOutUncounted(double amount);

    std::size_t size() const { return reported_.size(); }
    const LoadedTable& table() const { return table_; }

    // The pairs [begin, end) in the order they were added.
    struct PairRange {
        std::size_t begin = 0;
        std::size_t end = 0;
    };
    // Adds the pairs of later, found after those of this builder, in the order of these ranges,
    // which hold all of them, unless together they fill the result; false, adding nothing, when
    // they do. Neither may have dropped pairs (keepBest).
    bool appendUnlessFull(const DuplicateResultBuilder& later, std::span<const PairRange> order);

    // The result but for the pairs' table and findings: the metrics, the summary and the notice
    // of an incomplete list. searchCutShort tells that the search ran out of its work budget.
    // Call keepBest first.
    AnalysisResult summary(std::size_t paymentCount, bool searchCutShort) const;
    // Writes the table of the pairs, a row each in the order they were added.
    void writeTable(ResultTable& table) const;
    // Writes what each row of the table stands for, in the same order, without ids.
    void writePairs(std::vector<ResultPair>& pairs) const;
    // Writes the findings of the pairs, high before medium, each grade in the order its pairs
    // were added. Takes the same reads as writeTable and no writes in common with it.
    void writeFindings(FindingList& findings) const;

  private:
    // What a pair is worth to keep: its grade, then its absolute amount.
    struct Worth {
        bool high = false;
        double amount = 0;
        auto operator<=>(const Worth&) const = default;
    };
    // A reported pair as the search found it. Its row and finding are written once the number of
    // pairs is known: the table and the finding list then reserve their room once, where grown
    // pair by pair they would move tens of megabytes at the pair bound. One cache line each, as
    // the search writes them and the two writers of the result read them all.
    struct ReportedPair {
        std::uint32_t rowA;  // rows fit 32 bits, as cell offsets do
        std::uint32_t rowB;
        PairCells cells;
        double amountA;
        std::int32_t daysApart;  // days of the years 1000 to 9999 lie less than 2^31 apart
        PairReason reason;
    };
    static_assert(sizeof(ReportedPair) <= 64);

    FilledTemplate incompleteNotice(bool searchCutShort) const;
    void recount();
    void addTableRow(const ReportedPair& pair, TableRows& rows) const;
    void addFinding(const ReportedPair& pair, FindingList& findings) const;

    const LoadedTable& table_;
    ShownColumns columns_;
    LargeVector<ReportedPair> reported_;
    std::size_t reportedTextBytes_ = 0;
    double amountAtRisk_ = 0;
    std::size_t highCount_ = 0;
    bool keepingMostValuable_ = false;
    bool dropped_ = false;             // keepBest dropped pairs
    Worth leastKept_;                  // then: the least a kept pair is worth
    std::size_t droppedPairs_ = 0;     // by keepBest
    bool leftOutUncounted_ = false;    // noteLeftOutUncounted
    double largestDroppedAmount_ = 0;  // the largest absolute amount left out
};

}  // namespace tessaline

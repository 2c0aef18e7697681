// Which payments of a ledger thorough checks put to their rules: those of one amount (as the
// standard search), and those of one vendor and invoice with different amounts.
#pragma once

#include <cstdint>
#include <vector>

#include "analysis/duplicates/search_budget.h"
#include "analysis/thorough/ledger_payments.h"
#include "analysis/thorough/thorough_rules.h"

namespace tessaline {

struct FoundPair {
    std::uint32_t a;  // payment indices in the ledger, a before b in file order
    std::uint32_t b;
    ThoroughVerdict verdict;
};

// Keeps the most valuable of the pairs added, at most `limit`: high before medium, then the
// larger amount, then file order. Pairs are pruned as they come, so a file that would give
// billions holds at most twice the limit at once.
class PairKeeper {
  public:
    PairKeeper(const Ledger& ledger, std::size_t limit) : ledger_(ledger), limit_(limit) {}
    void add(const FoundPair& pair);
    // The pairs kept, in file order of a, then of b, each once.
    std::vector<FoundPair> take();
    // How many pairs found were left out, and the largest amount among them.
    std::size_t leftOut() const { return leftOut_; }
    double largestLeftOut() const { return largestLeftOut_; }

  private:
    bool moreValuable(const FoundPair& x, const FoundPair& y) const;
    void prune();

    const Ledger& ledger_;
    std::size_t limit_;
    std::vector<FoundPair> pairs_;
    std::size_t leftOut_ = 0;
    double largestLeftOut_ = 0;
};

// Puts the searched payments of the ledger to the rules, pair by pair, into kept, until the
// budget runs out.
void searchLedger(const Ledger& ledger, const ThoroughRules& rules, SearchBudget& budget,
                  PairKeeper& kept);

}  // namespace tessaline

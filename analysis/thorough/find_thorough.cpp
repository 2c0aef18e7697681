/*
 * Runs thorough checks from table to result: read the ledger, mark what is no duplicate, search
 * the rest for pairs, then build the result and give its pairs their ids. The ledger is the shared
 * state; the marking steps write roles and series into it, and the search reads them, so they must
 * come first. One step budget covers both the vendor comparison and the pair search.
 */
#include "analysis/thorough/find_thorough.h"

#include "analysis/column_mapping.h"
#include "analysis/duplicates/find_duplicates.h"
#include "analysis/duplicates/minimum_amount.h"
#include "analysis/duplicates/pair_identity.h"
#include "analysis/thorough/ledger_patterns.h"
#include "analysis/thorough/thorough_result.h"
#include "analysis/thorough/thorough_search.h"

namespace tessaline {

AnalysisResult findThoroughDuplicates(const TableMap& tables, const OptionValues& values,
                                      std::uint64_t stepBudget) {
    const LoadedTable& table = requirePaymentsTable(tables);
    const LedgerColumns columns = ledgerColumnsOf(table, values);
    const std::int64_t dayLimit = dayLimitOf(values);

    const std::optional<double> minimum = minimumAmountOption(values);
    Ledger ledger = readLedger(table, columns, minimum.value_or(0));
    LedgerNotes notes;
    // Reversals go first because the later steps look at payments still in the searched role: of
    // three equal lines with one reversed afterwards, two remain, too few for markInvoiceLines,
    // and they stay a possible pair.
    notes.reversed = markReversals(ledger);
    notes.lines = markInvoiceLines(ledger);
    notes.series = markSeries(ledger);

    SearchBudget budget(stepBudget);
    ledger.vendors.findSimilarPairs(budget);
    PairKeeper kept(ledger, kMaxReportedPairs);
    searchLedger(ledger, ThoroughRules{ledger.vendors, dayLimit}, budget, kept);
    // Taking the pairs drops the last of those past the bound: count after it.
    const std::vector<FoundPair> pairs = kept.take();
    notes.pairsLeftOut = kept.leftOut();
    notes.largestLeftOut = kept.largestLeftOut();
    notes.searchCutShort = budget.exhausted();
    AnalysisResult result = thoroughResult(table, columns.search, ledger, pairs, notes);
    std::vector<PaymentKey> payments;
    payments.reserve(ledger.payments.size());
    // One key per ledger payment, whatever its role, so that positions here match those in
    // ledger.payments.
    for (const LedgerPayment& p : ledger.payments)
        payments.push_back({p.row, p.amountKey, p.vendor});
    assignPairIds({table, columns.search, ledger.dateOrder, ledger.vendors}, payments,
                  result.pairs);
    if (minimum) addBelowMinimumNote(ledger.belowMinimum, *minimum, result.findings);
    return result;
}

}  // namespace tessaline

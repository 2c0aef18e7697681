#include "analysis/thorough/find_thorough.h"

#include "analysis/column_mapping.h"
#include "analysis/duplicates/find_duplicates.h"
#include "analysis/thorough/ledger_patterns.h"
#include "analysis/thorough/thorough_result.h"
#include "analysis/thorough/thorough_search.h"

namespace tessaline {

AnalysisResult findThoroughDuplicates(const TableMap& tables, const OptionValues& values,
                                      std::uint64_t stepBudget) {
    const LoadedTable& table = requirePaymentsTable(tables);
    const LedgerColumns columns = ledgerColumnsOf(table, values);
    const std::int64_t dayLimit = dayLimitOf(values);

    Ledger ledger = readLedger(table, columns);
    LedgerNotes notes;
    notes.reversed = markReversals(ledger);
    notes.lines = markInvoiceLines(ledger);
    notes.series = markSeries(ledger);

    SearchBudget budget(stepBudget);
    ledger.vendors.findSimilarPairs(budget);
    PairKeeper kept(ledger, kMaxReportedPairs);
    searchLedger(ledger, ThoroughRules{ledger.vendors, dayLimit}, budget, kept);
    notes.pairsLeftOut = kept.leftOut();
    notes.largestLeftOut = kept.largestLeftOut();
    notes.searchCutShort = budget.exhausted();
    return thoroughResult(table, columns.search, ledger, kept.take(), notes);
}

}  // namespace tessaline

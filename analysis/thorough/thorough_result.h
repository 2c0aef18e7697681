// The result of thorough checks: the pairs' table and findings with the rule that fired and
// what was read alike, the patterns left out as notes, and the exposure: pairs joined into
// groups of payments of one bill, each extra payment counted once.
#pragma once

#include <cstddef>
#include <vector>

#include "analysis/thorough/ledger_patterns.h"
#include "analysis/thorough/thorough_search.h"
#include "core/analysis_result.h"
#include "core/loaded_table.h"

namespace tessaline {

// What the checks found besides the pairs.
struct LedgerNotes {
    std::size_t reversed = 0;
    InvoiceLines lines;
    SeriesFound series;
    std::size_t pairsLeftOut = 0;  // by the pair bound
    double largestLeftOut = 0;     // the largest amount among them
    bool searchCutShort = false;   // the work budget ran out
};

AnalysisResult thoroughResult(const LoadedTable& table, const SearchColumns& columns,
                              const Ledger& ledger, const std::vector<FoundPair>& pairs,
                              const LedgerNotes& notes);

}  // namespace tessaline

/*
 * Picks the standard or the thorough duplicate search from the option values and runs it. After a
 * standard run with enough flagged pairs, it can also run the thorough search on the same input
 * and count the flagged pairs that search does not flag. That count travels in the result, where a
 * later test reads it to decide whether to suggest the thorough checks.
 */
#include "analysis/thorough/checks.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <vector>

#include "analysis/duplicates/find_duplicates.h"
#include "analysis/thorough/find_thorough.h"

namespace tessaline {

ChecksMode checksModeOf(const OptionValues& values) {
    // A missing option or an unknown value means standard.
    const auto found = values.find(kChecksOption);
    return found != values.end() && found->second == kThoroughChecks ? ChecksMode::thorough
                                                                     : ChecksMode::standard;
}

namespace {

// The flagged (high or medium) pairs of a result's first table, by their "Rows" cells.
std::vector<std::string_view> flaggedPairs(const AnalysisResult& result) {
    // The views point into the result's cells, so the result must outlive them unchanged.
    std::vector<std::string_view> rows;
    if (result.tables.empty()) return rows;
    const ResultTable& table = result.tables.front();
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        // A row without a severity entry counts as unflagged.
        const auto severity =
            r < table.rowSeverities.size() ? table.rowSeverities[r] : std::nullopt;
        if (severity == Severity::high || severity == Severity::medium)
            rows.push_back(table.rows[r].front());
    }
    // set_difference below needs both lists sorted.
    std::sort(rows.begin(), rows.end());
    return rows;
}

}  // namespace

AnalysisResult runChecks(const TableMap& tables, const OptionValues& values) {
    return checksModeOf(values) == ChecksMode::thorough ? findThoroughDuplicates(tables, values)
                                                        : findDuplicates(tables, values);
}

AnalysisResult runChecksNotingThoroughOnes(const TableMap& tables, const OptionValues& values) {
    AnalysisResult result = runChecks(tables, values);
    if (checksModeOf(values) != ChecksMode::standard) return result;
    const std::vector<std::string_view> standard = flaggedPairs(result);
    // Returning here spares the second search and leaves the count unset, which differs from zero.
    if (standard.size() < kPairsWorthASecondLook) return result;
    const AnalysisResult thorough = findThoroughDuplicates(tables, values);
    const std::vector<std::string_view> kept = flaggedPairs(thorough);
    std::vector<std::string_view> leftOut;
    std::set_difference(standard.begin(), standard.end(), kept.begin(), kept.end(),
                        std::back_inserter(leftOut));
    result.pairsThoroughLeavesOut = leftOut.size();
    return result;
}

bool suggestsThoroughChecks(const AnalysisResult& result) {
    if (!result.pairsThoroughLeavesOut || result.tables.empty()) return false;
    const std::size_t leftOut = *result.pairsThoroughLeavesOut;
    // At least a quarter of all rows, flagged or not: of 40 rows, 10 left out pass (40 >= 40), 9
    // do not (36).
    return leftOut >= kPairsWorthASecondLook && 4 * leftOut >= result.tables.front().rows.size();
}

}  // namespace tessaline

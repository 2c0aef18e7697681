// The two modes of the duplicate search, chosen by the "checks" option: the standard rules, or
// thorough checks.
#pragma once

#include <string_view>

#include "core/analysis_inputs.h"
#include "core/analysis_result.h"

namespace tessaline {

enum class ChecksMode { standard, thorough };

// The option that chooses the mode, and the column option only thorough checks read.
inline constexpr std::string_view kChecksOption = "checks";
inline constexpr std::string_view kCurrencyOption = "currency";

// The option's values, as the command line and the settings write them.
inline constexpr std::string_view kStandardChecks = "standard";
inline constexpr std::string_view kThoroughChecks = "thorough";

// thorough when the "checks" option is "thorough"; standard otherwise, also when it is unset.
ChecksMode checksModeOf(const OptionValues& values);

// findDuplicates or findThoroughDuplicates, as the "checks" option says.
AnalysisResult runChecks(const TableMap& tables, const OptionValues& values);

// runChecks, and for a standard result of at least kPairsWorthASecondLook pairs, thorough checks
// as well, to note in pairsThoroughLeavesOut how many of its flagged pairs they do not flag:
// what the application needs to suggest them. Takes up to twice as long; the command line,
// which suggests nothing, calls runChecks.
AnalysisResult runChecksNotingThoroughOnes(const TableMap& tables, const OptionValues& values);

// Fewer pairs than this are read one by one, whatever flags them.
inline constexpr std::size_t kPairsWorthASecondLook = 20;

// Whether a standard result is worth re-running with thorough checks: they would leave out at
// least a quarter of its pairs, and at least kPairsWorthASecondLook.
bool suggestsThoroughChecks(const AnalysisResult& result);

}  // namespace tessaline

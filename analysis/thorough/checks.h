// The two modes of the duplicate search, chosen by the "checks" option: the standard rules, or
// thorough checks.
#pragma once

#include <string_view>

#include "core/analysis_inputs.h"
#include "core/analysis_result.h"

namespace tessaline {

enum class ChecksMode { standard, thorough };

// The option's values, as the command line and the settings write them.
inline constexpr std::string_view kStandardChecks = "standard";
inline constexpr std::string_view kThoroughChecks = "thorough";

// thorough when the "checks" option is "thorough"; standard otherwise, also when it is unset.
ChecksMode checksModeOf(const OptionValues& values);

// findDuplicates or findThoroughDuplicates, as the "checks" option says.
AnalysisResult runChecks(const TableMap& tables, const OptionValues& values);

}  // namespace tessaline

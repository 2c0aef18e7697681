#include "analysis/thorough/checks.h"

#include "analysis/duplicates/find_duplicates.h"
#include "analysis/thorough/find_thorough.h"

namespace tessaline {

ChecksMode checksModeOf(const OptionValues& values) {
    const auto found = values.find("checks");
    return found != values.end() && found->second == kThoroughChecks ? ChecksMode::thorough
                                                                      : ChecksMode::standard;
}

AnalysisResult runChecks(const TableMap& tables, const OptionValues& values) {
    return checksModeOf(values) == ChecksMode::thorough ? findThoroughDuplicates(tables, values)
                                                        : findDuplicates(tables, values);
}

}  // namespace tessaline

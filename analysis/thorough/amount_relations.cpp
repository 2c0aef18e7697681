#include "analysis/thorough/amount_relations.h"

#include <algorithm>

namespace tessaline {

std::optional<int> addedTaxRate(std::int64_t centsA, std::int64_t centsB) {
    const std::int64_t net = std::min(centsA, centsB);
    const std::int64_t gross = std::max(centsA, centsB);
    // Amounts past 10^13 cents would overflow below; no bill is that large.
    constexpr std::int64_t kLargest = 10'000'000'000'000;
    if (net <= 0 || gross > kLargest || net == gross) return std::nullopt;
    for (const int rate : kTaxRates) {
        // net * (100 + rate) / 100, rounded half up, in whole cents.
        const std::int64_t taxed = (net * (100 + rate) + 50) / 100;
        if (taxed - gross <= 1 && gross - taxed <= 1) return rate;
    }
    return std::nullopt;
}

}  // namespace tessaline

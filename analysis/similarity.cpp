#include "analysis/similarity.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace tessaline {

std::size_t maxEditsForSimilarity(std::size_t length, double threshold) {
    const double total = static_cast<double>(length);
    const auto admits = [&](std::size_t d) { return 1.0 - static_cast<double>(d) / total >= threshold; };
    if (length == 0 || !admits(0)) return 0;
    // Start near the answer and settle it with the exact test, whatever the rounding.
    auto d = static_cast<std::size_t>(std::floor((1.0 - threshold) * total));
    d = std::min(d, length);
    while (d > 0 && !admits(d)) --d;
    while (d < length && admits(d + 1)) ++d;
    return d;
}

bool withinEditDistance(std::string_view a, std::string_view b, std::size_t maxDistance) {
    if (a.size() > b.size()) std::swap(a, b);
    if (b.size() - a.size() > maxDistance) return false;
    if (a.empty()) return b.size() <= maxDistance;
    const std::size_t k = maxDistance;
    const std::size_t beyond = k + 1;  // any value above the limit is as good as infinity
    // row[j] = distance between the first i bytes of b and the first j bytes of a; cells
    // outside the band |i - j| <= k are never below beyond.
    std::vector<std::size_t> row(a.size() + 1, beyond);
    for (std::size_t j = 0; j <= std::min(a.size(), k); ++j) row[j] = j;
    for (std::size_t i = 1; i <= b.size(); ++i) {
        const std::size_t first = i > k ? i - k : 1;
        const std::size_t last = std::min(a.size(), i + k);
        std::size_t diagonal = row[first - 1];  // row i-1, column first-1
        row[first - 1] = i <= k ? i : beyond;
        std::size_t rowMinimum = row[first - 1];
        for (std::size_t j = first; j <= last; ++j) {
            const std::size_t above = row[j];
            const std::size_t cost = diagonal + (b[i - 1] == a[j - 1] ? 0 : 1);
            const std::size_t value = std::min({cost, above + 1, row[j - 1] + 1, beyond});
            diagonal = above;
            row[j] = value;
            rowMinimum = std::min(rowMinimum, value);
        }
        if (last < a.size()) row[last + 1] = beyond;  // leaves the band on the right
        if (rowMinimum > k) return false;
    }
    return row[a.size()] <= k;
}

std::uint64_t editDistanceCost(std::size_t lengthA, std::size_t lengthB, std::size_t maxDistance) {
    return static_cast<std::uint64_t>(std::max(lengthA, lengthB)) * (2 * static_cast<std::uint64_t>(maxDistance) + 1) + 1;
}

bool keysAtLeastSimilar(std::string_view a, std::string_view b, double threshold) {
    if (a.empty() || b.empty()) return false;
    return withinEditDistance(a, b, maxEditsForSimilarity(std::max(a.size(), b.size()), threshold));
}

}  // namespace tessaline

#include "analysis/duplicates/similarity.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tessaline {

std::size_t maxEditsForSimilarity(std::size_t length, double threshold) {
    const double total = static_cast<double>(length);
    const auto admits = [&](std::size_t d) {
        return 1.0 - static_cast<double>(d) / total >= threshold;
    };
    if (length == 0 || !admits(0)) return 0;
    // Start near the answer and settle it with the exact test, whatever the rounding.
    auto d = static_cast<std::size_t>(std::floor((1.0 - threshold) * total));
    d = std::min(d, length);
    while (d > 0 && !admits(d)) --d;
    while (d < length && admits(d + 1)) ++d;
    return d;
}

namespace {

// Texts up to this long fit one 64-bit column of the table.
constexpr std::size_t kBitColumnLength = 64;
// Longer keys, up to this long, keep the row of their banded table on the stack.
constexpr std::size_t kStackRowLength = 256;

std::optional<bool> withinEditDistanceInRow(std::string_view a, std::string_view b, std::size_t k,
                                            std::size_t* row, SearchBudget& budget) {
    const std::size_t beyond = k + 1;  // any value above the limit is as good as infinity
    // row[j] = distance between the first i bytes of b and the first j bytes of a; cells
    // outside the band |i - j| <= k are never below beyond.
    for (std::size_t j = 0; j <= a.size(); ++j) row[j] = j <= k ? j : beyond;
    for (std::size_t i = 1; i <= b.size(); ++i) {
        const std::size_t first = i > k ? i - k : 1;
        const std::size_t last = std::min(a.size(), i + k);
        if (!budget.spend(last - first + 2)) return std::nullopt;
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

// The distance a column of the table at a time, with the column's steps between rows held as
// bits (Myers' bit-parallel method in Hyyro's form for the distance of whole texts). a, the
// column, is 1 to 64 bytes. Stops once the remaining columns cannot bring the distance back
// within k.
bool withinEditDistanceByBits(std::string_view a, std::string_view b, std::size_t k) {
    // Only the entries of bytes that occur in a or b are set, and only they are read.
    std::uint64_t matches[256];
    for (const char c : b) matches[static_cast<unsigned char>(c)] = 0;
    for (const char c : a) matches[static_cast<unsigned char>(c)] = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        matches[static_cast<unsigned char>(a[i])] |= std::uint64_t{1} << i;
    const std::uint64_t lastRow = std::uint64_t{1} << (a.size() - 1);
    std::uint64_t upSteps = ~std::uint64_t{0};  // rows where the column rises by one
    std::uint64_t downSteps = 0;                // rows where it falls by one
    std::size_t distance = a.size();            // the column's last row
    for (std::size_t j = 0; j < b.size(); ++j) {
        const std::uint64_t match = matches[static_cast<unsigned char>(b[j])];
        const std::uint64_t vertical = match | downSteps;
        const std::uint64_t horizontal = (((match & upSteps) + upSteps) ^ upSteps) | match;
        std::uint64_t rightUp = downSteps | ~(horizontal | upSteps);
        std::uint64_t rightDown = upSteps & horizontal;
        if (rightUp & lastRow)
            ++distance;
        else if (rightDown & lastRow)
            --distance;
        // Each later column lowers the last row by at most one.
        if (distance > k + (b.size() - j - 1)) return false;
        rightUp = (rightUp << 1) | 1;  // the top row rises by one per column
        rightDown <<= 1;
        upSteps = rightDown | ~(vertical | rightUp);
        downSteps = rightUp & vertical;
    }
    return distance <= k;
}

// At most one edit apart: equal, or one byte changed, added or removed. Invoice keys of up to
// nine bytes allow no more, and most are that short: this reads each byte once, where the
// letter counts and the table cost several times as much.
bool withinOneEdit(std::string_view a, std::string_view b) {
    if (a.size() > b.size()) std::swap(a, b);
    if (b.size() - a.size() > 1) return false;
    std::size_t same = 0;  // the common start
    while (same < a.size() && a[same] == b[same]) ++same;
    if (same == a.size()) return true;
    // Past the first difference the rest must match: after the changed byte in keys of equal
    // length, else after the byte b adds (removing an earlier byte of a run of equal bytes
    // leaves the same text).
    const std::size_t restOfA = a.size() == b.size() ? same + 1 : same;
    return a.substr(restOfA) == b.substr(same + 1);
}

}  // namespace

std::optional<bool> withinEditDistance(std::string_view a, std::string_view b,
                                       std::size_t maxDistance, SearchBudget& budget) {
    if (a.size() > b.size()) std::swap(a, b);
    if (b.size() - a.size() > maxDistance) return false;
    if (a.empty()) return b.size() <= maxDistance;
    if (a.size() <= kBitColumnLength) {
        // A step per column of 64 cells and per byte of a's table.
        if (!budget.spend(a.size() + b.size())) return std::nullopt;
        return withinEditDistanceByBits(a, b, maxDistance);
    }
    if (a.size() < kStackRowLength) {
        std::size_t row[kStackRowLength];
        return withinEditDistanceInRow(a, b, maxDistance, row, budget);
    }
    std::vector<std::size_t> row(a.size() + 1);
    return withinEditDistanceInRow(a, b, maxDistance, row.data(), budget);
}

bool withinEditDistance(std::string_view a, std::string_view b, std::size_t maxDistance) {
    SearchBudget unlimited(std::numeric_limits<std::uint64_t>::max());
    return *withinEditDistance(a, b, maxDistance, unlimited);
}

LetterCounts letterCounts(std::string_view key) {
    LetterCounts letters;
    for (const char c : key) {
        const bool letter = c >= 'a' && c <= 'z';
        if (!letter && !(c >= '0' && c <= '9')) continue;
        std::uint8_t& count = letters.counts[letter ? c - 'a' : 26 + (c - '0')];
        if (count < 255) ++count;
    }
    return letters;
}

std::size_t letterCountDistance(const LetterCounts& a, const LetterCounts& b) {
    std::size_t onlyA = 0;
    std::size_t onlyB = 0;
#if defined(__SSE2__)
    // The vendor join asks this for about a million pairs: saturating byte differences,
    // summed three 16-byte lanes at a time.
    for (std::size_t lane = 0; lane < a.counts.size(); lane += 16) {
        const __m128i x = _mm_load_si128(reinterpret_cast<const __m128i*>(a.counts.data() + lane));
        const __m128i y = _mm_load_si128(reinterpret_cast<const __m128i*>(b.counts.data() + lane));
        const __m128i sumA = _mm_sad_epu8(_mm_subs_epu8(x, y), _mm_setzero_si128());
        const __m128i sumB = _mm_sad_epu8(_mm_subs_epu8(y, x), _mm_setzero_si128());
        onlyA += static_cast<std::size_t>(_mm_cvtsi128_si32(sumA) + _mm_extract_epi16(sumA, 4));
        onlyB += static_cast<std::size_t>(_mm_cvtsi128_si32(sumB) + _mm_extract_epi16(sumB, 4));
    }
#else
    for (std::size_t i = 0; i < a.counts.size(); ++i) {
        onlyA += a.counts[i] > b.counts[i] ? a.counts[i] - b.counts[i] : 0;
        onlyB += b.counts[i] > a.counts[i] ? b.counts[i] - a.counts[i] : 0;
    }
#endif
    return std::max(onlyA, onlyB);
}

SimilarityThreshold::SimilarityThreshold(double threshold) : threshold_(threshold) {
    // At most its length, so each fits the byte.
    for (std::size_t length = 0; length < editsForLength_.size(); ++length)
        editsForLength_[length] =
            static_cast<std::uint8_t>(maxEditsForSimilarity(length, threshold));
}

std::optional<bool> keysAtLeastSimilar(const CountedKey& a, const CountedKey& b,
                                       const SimilarityThreshold& threshold, SearchBudget& budget) {
    if (a.text.empty() || b.text.empty()) return false;
    const std::size_t edits = threshold.maxEdits(std::max(a.text.size(), b.text.size()));
    if (edits == 0) return a.text == b.text;
    if (edits == 1) return withinOneEdit(a.text, b.text);
    if (letterCountDistance(a.letters, b.letters) > edits) return false;
    return withinEditDistance(a.text, b.text, edits, budget);
}

bool keysAtLeastSimilar(std::string_view a, std::string_view b, double threshold) {
    SearchBudget unlimited(std::numeric_limits<std::uint64_t>::max());
    return *keysAtLeastSimilar({a, letterCounts(a)}, {b, letterCounts(b)},
                               SimilarityThreshold(threshold), unlimited);
}

}  // namespace tessaline

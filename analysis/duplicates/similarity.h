// Fast, exact answers to "is textSimilarity at least t?" for the duplicate search, which asks
// it for many pairs and never needs the similarity itself.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "analysis/duplicates/search_budget.h"

namespace tessaline {

// The largest distance d for which 1 - d / length >= threshold, computed in the same floating
// arithmetic as textSimilarity, so that "similarity >= threshold" is exactly
// "editDistance <= maxEditsForSimilarity(longer length, threshold)".
std::size_t maxEditsForSimilarity(std::size_t length, double threshold);

// True when the Levenshtein distance of a and b (byte strings) is at most maxDistance. When the
// shorter text has at most 64 bytes, works a column of 64 cells at a time in bits; otherwise in
// a band of 2 * maxDistance + 1 diagonals. Either way stops once the limit is out of reach.
bool withinEditDistance(std::string_view a, std::string_view b, std::size_t maxDistance);

// The same, spending a step of the budget for every cell it computes; none when the budget
// runs out before the answer is known.
std::optional<bool> withinEditDistance(std::string_view a, std::string_view b,
                                       std::size_t maxDistance, SearchBudget& budget);

// How often each of a-z and 0-9 occurs in a key (saturating at 255), padded with zeros to
// three 16-byte lanes.
struct alignas(16) LetterCounts {
    std::array<std::uint8_t, 48> counts{};
};
LetterCounts letterCounts(std::string_view key);

// A lower bound of the edit distance of two keys from their letter counts alone: an edit
// removes at most one letter and adds at most one, so the distance is at least the larger of
// the letters only one side has (counted with repeats).
std::size_t letterCountDistance(const LetterCounts& a, const LetterCounts& b);

// textSimilarity(a, b) >= threshold for texts that are already in invoiceKey form (a-z0-9).
bool keysAtLeastSimilar(std::string_view a, std::string_view b, double threshold);

// A key in invoiceKey form with its letter counts, which rule out most pairs of unlike keys
// before any distance is measured.
struct CountedKey {
    std::string_view text;
    const LetterCounts& letters;
};

// A similarity threshold with maxEditsForSimilarity worked out once for the lengths keys
// mostly have: the search asks it for every pair of invoices it compares, and working it out
// takes several divisions.
class SimilarityThreshold {
  public:
    explicit SimilarityThreshold(double threshold);
    std::size_t maxEdits(std::size_t length) const {
        return length < editsForLength_.size() ? editsForLength_[length]
                                               : maxEditsForSimilarity(length, threshold_);
    }

  private:
    double threshold_;
    std::array<std::uint8_t, 128> editsForLength_{};
};

// The same within the budget; none when it runs out first.
std::optional<bool> keysAtLeastSimilar(const CountedKey& a, const CountedKey& b,
                                       const SimilarityThreshold& threshold, SearchBudget& budget);

}  // namespace tessaline

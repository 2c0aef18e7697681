// The distinct vendors of one run and which of them count as the same vendor.
//
// Payments of one amount pair only when their vendor keys are equal or at least 85 % similar.
// Rather than measuring every pair of payments, each distinct vendor key gets an id, and the
// similar-but-unequal pairs of ids are found up front in one join over the keys that need it.
// When the join would cost more than its share of the work budget (many long, alike keys), it
// stops; the pairs it did not reach are then measured one by one when the search asks.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "analysis/duplicates/first_seen_ids.h"
#include "analysis/duplicates/search_budget.h"
#include "analysis/duplicates/similarity.h"
#include "platform/memory/huge_pages.h"

namespace tessaline {

using VendorId = std::uint32_t;

class VendorCatalog {
  public:
    // Room for this many keys of so many bytes in all, so that taking them in never moves the
    // ones before.
    void reserve(std::size_t keys, std::size_t keyBytes);
    // The id of a vendor key, made on first sight.
    VendorId idOf(std::string_view vendorKey);
    // The number of ids given.
    std::size_t size() const { return compact_.size(); }
    // The vendor key an id was given for.
    std::string_view key(VendorId id) const { return ids_.key(id); }

    // Joins every id given so far, spending at most a quarter of what is left of the budget.
    // Call once, before the queries below.
    void findSimilarPairs(SearchBudget& budget);

    // True when the join finished: similarTo then lists every similar id.
    bool joinComplete() const { return joinComplete_; }
    bool hasSimilar(VendorId id) const { return similarStarts_[id + 1] != similarStarts_[id]; }
    // Ids the join found similar to this one, ascending; never the id itself.
    std::span<const VendorId> similarTo(VendorId id) const {
        return std::span<const VendorId>(similarIds_)
            .subspan(similarStarts_[id], similarStarts_[id + 1] - similarStarts_[id]);
    }

    // Equal keys (also two empty ones), or keys at least 85 % similar. None when the pair was
    // not joined and the budget runs out while measuring it.
    std::optional<bool> sameVendor(VendorId a, VendorId b, SearchBudget& budget) const;

  private:
    // A key as the similarity compares it: without spaces (its text lies in texts_), with its
    // letter counts.
    struct CompactKey {
        std::uint32_t begin = 0;
        std::uint32_t end = 0;
        LetterCounts counts;
        bool empty() const { return begin == end; }
    };
    static constexpr std::uint32_t kNotJoined = UINT32_MAX;

    // The keys to join, shortest first, with what the join's filters read of them side by side.
    struct JoinOrder {
        std::vector<VendorId> ids;                // by rank
        std::vector<std::size_t> lengths;         // by rank
        std::vector<std::uint64_t> pairSets;      // by rank: neighbourPairSet
        std::vector<std::size_t> editsForLength;  // the edits a key of each length allows
    };
    using SimilarPair = std::pair<VendorId, VendorId>;
    // What one thread's share of a join writes as it goes: the steps it took from its copy of
    // the budget and the pairs it found.
    struct JoinSide {
        SearchBudget steps;
        std::vector<SimilarPair> found;
    };
    // The ranks first, first + step, first + 2 step, ...
    struct RankStride {
        std::uint32_t first;
        std::uint32_t step;
    };

    bool joinSimilarKeys(SearchBudget& budget);
    JoinOrder joinOrder() const;
    bool joinRanks(const JoinOrder& order, std::optional<RankStride> stride, SearchBudget& budget,
                   std::vector<SimilarPair>& found);
    void addSimilar(const std::vector<SimilarPair>& found);
    std::optional<bool> similar(VendorId a, VendorId b, SearchBudget& budget) const;
    bool joined(VendorId a, VendorId b) const;
    std::string_view text(const CompactKey& key) const {
        return std::string_view(texts_).substr(key.begin, key.end - key.begin);
    }

    // An entry per key in a few large arrays rather than a block of its own per key, so that
    // the join reads the keys' texts side by side.
    FirstSeenTexts ids_;
    LargeVector<CompactKey> compact_;      // by id
    LargeString texts_;                    // the compact keys' texts, end to end
    LargeVector<std::uint32_t> joinRank_;  // by id: position in the join's order, or kNotJoined
    // After the join, the ids similar to each id, ascending, id after id: those of id lie from
    // similarStarts_[id] to similarStarts_[id + 1].
    LargeVector<std::uint32_t> similarStarts_;
    LargeVector<VendorId> similarIds_;
    std::uint32_t joinedBelowRank_ = 0;  // every pair with a key of lower rank is decided
    bool joinComplete_ = false;
};

}  // namespace tessaline

#include "analysis/vendor_catalog.h"

#include <algorithm>
#include <numeric>

#include "analysis/text_keys.h"

namespace tessaline {
namespace {

// Vendors at least this similar are the same vendor.
constexpr double kSameVendorSimilarity = 0.85;
// The steps a key pair costs besides its distance cells: the filters and the loop.
constexpr std::uint64_t kStepsPerKeyPair = 4;

std::uint64_t letterSet(const LetterCounts& counts) {
    std::uint64_t set = 0;
    for (std::size_t i = 0; i < counts.counts.size(); ++i)
        if (counts.counts[i] != 0) set |= std::uint64_t{1} << i;
    return set;
}

// The join counts the bits of a letter-set difference for every pair it considers. x86-64
// processors have had an instruction for it since 2008, but a build for every x86-64 machine
// leaves it out; where the loader can choose, the join is built twice and the copy that uses
// the instruction runs wherever the processor has it. (Clang takes the attribute only on a
// member's first declaration, which the header keeps free of it.)
#if defined(__linux__) && defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define TESSALINE_BIT_COUNT_CLONES __attribute__((target_clones("popcnt", "default")))
#endif

#if defined(TESSALINE_BIT_COUNT_CLONES)
int bitCount(std::uint64_t x) { return __builtin_popcountll(x); }
#else
#define TESSALINE_BIT_COUNT_CLONES
// Written out because without the instruction the builtin becomes a library call.
int bitCount(std::uint64_t x) {
    x = x - ((x >> 1) & 0x5555555555555555ULL);
    x = (x & 0x3333333333333333ULL) + ((x >> 2) & 0x3333333333333333ULL);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
    return static_cast<int>((x * 0x0101010101010101ULL) >> 56);
}
#endif

}  // namespace

VendorId VendorCatalog::idOf(const std::string& vendorKey) {
    const auto [entry, added] = ids_.try_emplace(vendorKey, static_cast<VendorId>(compact_.size()));
    if (added) {
        CompactKey key;
        key.text = invoiceKey(vendorKey);
        key.counts = letterCounts(key.text);
        key.letters = letterSet(key.counts);
        compact_.push_back(std::move(key));
        similar_.emplace_back();
        joinRank_.push_back(kNotJoined);
    }
    return entry->second;
}

void VendorCatalog::findSimilarPairs(SearchBudget& budget) {
    const std::uint64_t allowance = budget.left() / 4;
    SearchBudget share(allowance);
    joinComplete_ = joinSimilarKeys(share);
    budget.spend(allowance - share.left());
    for (auto& list : similar_) std::sort(list.begin(), list.end());
}

// Compares each key with the keys at least as long within its edit budget. Filters, cheapest
// first, each exact: the length difference; the letter sets (an edit changes at most two
// letters' presence); the letter counts; then a banded distance. Returns false when the budget
// ran out; pairs of keys ranked below joinedBelowRank_ are decided all the same.
TESSALINE_BIT_COUNT_CLONES bool VendorCatalog::joinSimilarKeys(SearchBudget& budget) {
    std::vector<VendorId> order;
    order.reserve(compact_.size());
    for (VendorId id = 0; id < compact_.size(); ++id)
        if (!compact_[id].text.empty()) order.push_back(id);  // an empty key is similar to nothing
    std::sort(order.begin(), order.end(),
              [&](VendorId a, VendorId b) { return compact_[a].text.size() < compact_[b].text.size(); });
    for (std::uint32_t rank = 0; rank < order.size(); ++rank) joinRank_[order[rank]] = rank;
    std::vector<std::size_t> editsForLength(order.empty() ? 1 : compact_[order.back()].text.size() + 1);
    for (std::size_t length = 0; length < editsForLength.size(); ++length)
        editsForLength[length] = maxEditsForSimilarity(length, kSameVendorSimilarity);

    // The lengths and letter sets in join order, side by side: the inner loop reads them in
    // turn, where the keys themselves lie anywhere. Most pairs go no further.
    std::vector<std::size_t> lengths(order.size());
    std::vector<std::uint64_t> letterSets(order.size());
    for (std::size_t rank = 0; rank < order.size(); ++rank) {
        lengths[rank] = compact_[order[rank]].text.size();
        letterSets[rank] = compact_[order[rank]].letters;
    }

    for (std::uint32_t i = 0; i < order.size(); ++i) {
        joinedBelowRank_ = i;
        const CompactKey& shorter = compact_[order[i]];
        for (std::size_t j = i + 1; j < order.size(); ++j) {
            const std::size_t edits = editsForLength[lengths[j]];
            // Longer keys allow more edits by only 15 % of the extra length, so the gap grows
            // faster than the allowance: no later key can match either.
            if (lengths[j] - lengths[i] > edits) break;
            if (!budget.spend(kStepsPerKeyPair)) return false;
            if (static_cast<std::size_t>(bitCount(letterSets[i] ^ letterSets[j])) > 2 * edits) continue;
            const CompactKey& longer = compact_[order[j]];
            if (letterCountDistance(shorter.counts, longer.counts) > edits) continue;
            const auto within = withinEditDistance(shorter.text, longer.text, edits, budget);
            if (!within) return false;
            if (!*within) continue;
            similar_[order[i]].push_back(order[j]);
            similar_[order[j]].push_back(order[i]);
        }
    }
    joinedBelowRank_ = static_cast<std::uint32_t>(order.size());
    return true;
}

bool VendorCatalog::joined(VendorId a, VendorId b) const {
    if (compact_[a].text.empty() || compact_[b].text.empty()) return true;  // similar to nothing
    if (joinRank_[a] == kNotJoined || joinRank_[b] == kNotJoined) return false;
    return std::min(joinRank_[a], joinRank_[b]) < joinedBelowRank_;
}

std::optional<bool> VendorCatalog::similar(VendorId a, VendorId b, SearchBudget& budget) const {
    const CompactKey& x = compact_[a];
    const CompactKey& y = compact_[b];
    if (!budget.spend(kStepsPerKeyPair)) return std::nullopt;
    return keysAtLeastSimilar({x.text, x.counts}, {y.text, y.counts}, kSameVendorSimilarity, budget);
}

std::optional<bool> VendorCatalog::sameVendor(VendorId a, VendorId b, SearchBudget& budget) const {
    if (a == b) return true;
    if (!joined(a, b)) return similar(a, b, budget);
    if (similar_[a].empty() || similar_[b].empty()) return false;
    return std::binary_search(similar_[a].begin(), similar_[a].end(), b);
}

}  // namespace tessaline

#include "analysis/duplicates/vendor_catalog.h"

#include <algorithm>
#include <array>
#include <numeric>

#include "platform/concurrency/alongside.h"

namespace tessaline {
namespace {

// Vendors at least this similar are the same vendor.
constexpr double kSameVendorSimilarity = 0.85;
const SimilarityThreshold kSameVendorThreshold(kSameVendorSimilarity);
// The steps a key pair costs besides its distance cells: the filters and the loop.
constexpr std::uint64_t kStepsPerKeyPair = 4;
// From this many keys on the join runs on two threads: a worker takes some 50 microseconds to
// start, about what joining a thousand keys takes.
constexpr std::size_t kKeysWorthAWorker = 1024;
// Pieces of the join, each every kJoinPieces-th rank, so that each holds keys of every length
// and about the same work: enough that the side that ends first waits little for the other.
constexpr std::uint32_t kJoinPieces = 16;

// Which pairs of neighbouring characters a key holds, each pair hashed to one of 64 bits. An
// edit removes at most two pairs and adds at most two, so keys within k edits differ in at most
// 4k pairs, and their sets in at most as many bits: a bit set in one only stands for a pair that
// only that key holds. Vendor names share most of their letters but few of their pairs.
std::uint64_t neighbourPairSet(std::string_view key) {
    std::uint64_t set = 0;
    for (std::size_t i = 1; i < key.size(); ++i) {
        const std::uint32_t pair = std::uint32_t{static_cast<unsigned char>(key[i - 1])} << 8 |
                                   static_cast<unsigned char>(key[i]);
        set |= std::uint64_t{1} << ((pair * 0x9E3779B1U) >> 26);
    }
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

void VendorCatalog::reserve(std::size_t keys, std::size_t keyBytes) {
    if (ids_.size() == 0) ids_ = FirstSeenTexts(keys, keyBytes);
    compact_.reserve(keys);
    texts_.reserve(keyBytes);
    joinRank_.reserve(keys);
}

VendorId VendorCatalog::idOf(std::string_view vendorKey) {
    const auto [id, added] = ids_.idOf(vendorKey);
    if (added) {
        CompactKey key;
        key.begin = static_cast<std::uint32_t>(texts_.size());
        // A vendor key is words of a-z and 0-9: its compact form is the key without spaces.
        texts_.resize(key.begin + vendorKey.size());
        const auto end =
            std::remove_copy(vendorKey.begin(), vendorKey.end(), texts_.begin() + key.begin, ' ');
        texts_.resize(static_cast<std::size_t>(end - texts_.begin()));
        key.end = static_cast<std::uint32_t>(texts_.size());
        key.counts = letterCounts(text(key));
        compact_.push_back(key);
        joinRank_.push_back(kNotJoined);
    }
    return id;
}

void VendorCatalog::findSimilarPairs(SearchBudget& budget) {
    const std::uint64_t allowance = budget.left() / 4;
    SearchBudget share(allowance);
    joinComplete_ = joinSimilarKeys(share);
    budget.spend(allowance - share.left());
}

// Compares each key with the keys at least as long within its edit budget. Filters, cheapest
// first, each exact: the length difference; the sets of neighbouring pairs (an edit changes at
// most four pairs' presence); the letter counts; then a banded distance. The pairs of a key's
// window of lengths are paid for at once. Returns false when the budget ran out; pairs of keys
// ranked below joinedBelowRank_ are decided all the same.
bool VendorCatalog::joinSimilarKeys(SearchBudget& budget) {
    const JoinOrder order = joinOrder();
    for (std::uint32_t rank = 0; rank < order.ids.size(); ++rank) joinRank_[order.ids[rank]] = rank;
    // The ranks in interleaved pieces of about equal work, which two threads take from either
    // end, each with a copy of the budget. Their pairs count only when one join would have
    // reached them all, that is when all pieces together fit in the budget; otherwise the join
    // runs again on this thread, which stops where one join stops.
    if (order.ids.size() >= kKeysWorthAWorker) {
        std::array<Unshared<JoinSide>, 2> sides{
            {{{SearchBudget(budget.left()), {}}}, {{SearchBudget(budget.left()), {}}}}};
        shareFromBothEnds(kJoinPieces, [&](int side) {
            return [this, &order,
                    &join = sides[static_cast<std::size_t>(side)].value](std::size_t piece) {
                if (!join.steps.exhausted())
                    joinRanks(order, RankStride{static_cast<std::uint32_t>(piece), kJoinPieces},
                              join.steps, join.found);
            };
        });
        JoinSide& ours = sides[0].value;
        const JoinSide& worker = sides[1].value;
        const std::uint64_t spent =
            (budget.left() - ours.steps.left()) + (budget.left() - worker.steps.left());
        if (!ours.steps.exhausted() && !worker.steps.exhausted() && spent <= budget.left()) {
            budget.spend(spent);
            ours.found.insert(ours.found.end(), worker.found.begin(), worker.found.end());
            addSimilar(ours.found);
            joinedBelowRank_ = static_cast<std::uint32_t>(order.ids.size());
            return true;
        }
    }
    std::vector<SimilarPair> found;
    const bool complete = joinRanks(order, std::nullopt, budget, found);
    addSimilar(found);
    return complete;
}

VendorCatalog::JoinOrder VendorCatalog::joinOrder() const {
    JoinOrder order;
    order.ids.reserve(compact_.size());
    for (VendorId id = 0; id < compact_.size(); ++id)
        if (!compact_[id].empty()) order.ids.push_back(id);  // an empty key is similar to nothing
    std::sort(order.ids.begin(), order.ids.end(), [&](VendorId a, VendorId b) {
        return text(compact_[a]).size() < text(compact_[b]).size();
    });
    order.editsForLength.resize(order.ids.empty() ? 1
                                                  : text(compact_[order.ids.back()]).size() + 1);
    for (std::size_t length = 0; length < order.editsForLength.size(); ++length)
        order.editsForLength[length] = maxEditsForSimilarity(length, kSameVendorSimilarity);
    order.lengths.resize(order.ids.size());
    order.pairSets.resize(order.ids.size());
    for (std::size_t rank = 0; rank < order.ids.size(); ++rank) {
        const std::string_view key = text(compact_[order.ids[rank]]);
        order.lengths[rank] = key.size();
        order.pairSets[rank] = neighbourPairSet(key);
    }
    return order;
}

// Joins the ranks of a stride (every rank for none), each with the later ranks. On one thread
// (no stride) it keeps joinedBelowRank_, which two threads cannot share.
TESSALINE_BIT_COUNT_CLONES bool VendorCatalog::joinRanks(const JoinOrder& order,
                                                         std::optional<RankStride> stride,
                                                         SearchBudget& budget,
                                                         std::vector<SimilarPair>& found) {
    const std::size_t keys = order.ids.size();
    // The ranks of one key's window that pass the pair sets. Whether a key passes follows no
    // pattern the processor can predict, so it is counted rather than branched on.
    std::vector<std::uint32_t> candidates(keys);
    const RankStride ranks = stride.value_or(RankStride{0, 1});
    for (std::uint32_t i = ranks.first; i < keys; i += ranks.step) {
        if (!stride) joinedBelowRank_ = i;
        // Longer keys allow more edits by only 15 % of the extra length, so the gap grows
        // faster than the allowance: the window ends at the first key too long to match.
        std::uint32_t end = i + 1;
        while (end < keys &&
               order.lengths[end] - order.lengths[i] <= order.editsForLength[order.lengths[end]])
            ++end;
        if (!budget.spend(kStepsPerKeyPair * (end - i - 1))) return false;
        std::size_t passed = 0;
        for (std::uint32_t j = i + 1; j < end; ++j) {
            const std::size_t edits = order.editsForLength[order.lengths[j]];
            candidates[passed] = j;
            passed += static_cast<std::size_t>(bitCount(order.pairSets[i] ^ order.pairSets[j])) <=
                      4 * edits;
        }
        const CompactKey& shorter = compact_[order.ids[i]];
        for (std::size_t c = 0; c < passed; ++c) {
            const std::uint32_t j = candidates[c];
            const std::size_t edits = order.editsForLength[order.lengths[j]];
            const CompactKey& longer = compact_[order.ids[j]];
            if (letterCountDistance(shorter.counts, longer.counts) > edits) continue;
            const auto within = withinEditDistance(text(shorter), text(longer), edits, budget);
            if (!within) return false;
            if (*within) found.push_back({order.ids[i], order.ids[j]});
        }
    }
    if (!stride) joinedBelowRank_ = static_cast<std::uint32_t>(keys);
    return true;
}

// Lists each pair under both its ids: counts them, places them, and sorts each id's list.
void VendorCatalog::addSimilar(const std::vector<SimilarPair>& found) {
    similarStarts_.assign(compact_.size() + 1, 0);
    for (const auto& [a, b] : found) {
        ++similarStarts_[a + 1];
        ++similarStarts_[b + 1];
    }
    std::partial_sum(similarStarts_.begin(), similarStarts_.end(), similarStarts_.begin());
    similarIds_.resize(2 * found.size());
    LargeVector<std::uint32_t> next(similarStarts_.begin(), similarStarts_.end() - 1);
    for (const auto& [a, b] : found) {
        similarIds_[next[a]++] = b;
        similarIds_[next[b]++] = a;
    }
    for (VendorId id = 0; id < compact_.size(); ++id)
        std::sort(similarIds_.begin() + similarStarts_[id],
                  similarIds_.begin() + similarStarts_[id + 1]);
}

bool VendorCatalog::joined(VendorId a, VendorId b) const {
    if (compact_[a].empty() || compact_[b].empty()) return true;  // similar to nothing
    if (joinRank_[a] == kNotJoined || joinRank_[b] == kNotJoined) return false;
    return std::min(joinRank_[a], joinRank_[b]) < joinedBelowRank_;
}

std::optional<bool> VendorCatalog::similar(VendorId a, VendorId b, SearchBudget& budget) const {
    const CompactKey& x = compact_[a];
    const CompactKey& y = compact_[b];
    if (!budget.spend(kStepsPerKeyPair)) return std::nullopt;
    return keysAtLeastSimilar({text(x), x.counts}, {text(y), y.counts}, kSameVendorThreshold,
                              budget);
}

std::optional<bool> VendorCatalog::sameVendor(VendorId a, VendorId b, SearchBudget& budget) const {
    if (a == b) return true;
    if (!joined(a, b)) return similar(a, b, budget);
    const std::span<const VendorId> similarToA = similarTo(a);
    return std::binary_search(similarToA.begin(), similarToA.end(), b);
}

}  // namespace tessaline

#include "analysis/vendor_catalog.h"

#include <algorithm>

#include "analysis/similarity.h"
#include "analysis/text_keys.h"

namespace tessaline {
namespace {

// Vendors at least this similar are the same vendor.
constexpr double kSameVendorSimilarity = 0.85;

struct CompactKey {
    std::string text;       // the key without spaces: what the similarity compares
    std::uint64_t letters;  // which of a-z0-9 occur in it
    LetterCounts counts;
    VendorId id;
};

std::uint64_t letterSet(const LetterCounts& counts) {
    std::uint64_t set = 0;
    for (std::size_t i = 0; i < counts.counts.size(); ++i)
        if (counts.counts[i] != 0) set |= std::uint64_t{1} << i;
    return set;
}

// Bits set in x. Written out because without a target flag the builtin becomes a library call,
// and the join asks this for every pair it considers.
int bitCount(std::uint64_t x) {
    x = x - ((x >> 1) & 0x5555555555555555ULL);
    x = (x & 0x3333333333333333ULL) + ((x >> 2) & 0x3333333333333333ULL);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
    return static_cast<int>((x * 0x0101010101010101ULL) >> 56);
}

}  // namespace

VendorId VendorCatalog::idOf(const std::string& vendorKey) {
    const auto [entry, added] = ids_.try_emplace(vendorKey, static_cast<VendorId>(keys_.size()));
    if (added) {
        keys_.push_back(vendorKey);
        similar_.emplace_back();
    }
    return entry->second;
}

void VendorCatalog::findSimilarPairs(const std::vector<VendorId>& ids, SearchBudget& budget) {
    joinSimilarKeys(ids, budget);
    for (auto& list : similar_) std::sort(list.begin(), list.end());
}

void VendorCatalog::joinSimilarKeys(const std::vector<VendorId>& ids, SearchBudget& budget) {
    std::vector<CompactKey> compact;
    compact.reserve(ids.size());
    for (const VendorId id : ids) {
        std::string text = invoiceKey(keys_[id]);
        if (text.empty()) continue;  // an empty key is similar to nothing
        const LetterCounts counts = letterCounts(text);
        compact.push_back({std::move(text), letterSet(counts), counts, id});
    }
    std::sort(compact.begin(), compact.end(), [](const CompactKey& a, const CompactKey& b) {
        return a.text.size() < b.text.size();
    });
    std::vector<std::size_t> editsForLength(compact.empty() ? 1 : compact.back().text.size() + 1);
    for (std::size_t length = 0; length < editsForLength.size(); ++length)
        editsForLength[length] = maxEditsForSimilarity(length, kSameVendorSimilarity);
    // Compare each key with the keys at least as long within its edit budget. Filters, cheapest
    // first, each exact: the length difference; the letter sets (an edit changes at most two
    // letters' presence); the letter counts; then a banded distance.
    for (std::size_t i = 0; i < compact.size(); ++i) {
        for (std::size_t j = i + 1; j < compact.size(); ++j) {
            const std::size_t longer = compact[j].text.size();
            const std::size_t edits = editsForLength[longer];
            if (longer - compact[i].text.size() > edits) {
                // Longer keys only allow more edits by 15 % of the extra length, so the gap
                // grows faster than the budget: no later key can match either.
                break;
            }
            if (!budget.spend(1)) return;
            if (static_cast<std::size_t>(bitCount(compact[i].letters ^ compact[j].letters)) > 2 * edits) continue;
            if (letterCountDistance(compact[i].counts, compact[j].counts) > edits) continue;
            if (!budget.spend(editDistanceCost(compact[i].text.size(), longer, edits))) return;
            if (!withinEditDistance(compact[i].text, compact[j].text, edits)) continue;
            similar_[compact[i].id].push_back(compact[j].id);
            similar_[compact[j].id].push_back(compact[i].id);
        }
    }
}

bool VendorCatalog::sameVendor(VendorId a, VendorId b) const {
    if (a == b) return true;
    if (!hasSimilar(a) || !hasSimilar(b)) return false;
    const auto& list = similar_[a];
    return std::binary_search(list.begin(), list.end(), b);
}

}  // namespace tessaline

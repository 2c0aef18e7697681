// The distinct vendors of one run and which of them count as the same vendor.
//
// Payments of one amount pair only when their vendor keys are equal or at least 85 % similar.
// Rather than measuring every pair of payments, each distinct vendor key gets an id, and the
// similar-but-unequal pairs of ids are found once, up front, among the keys that need it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "analysis/search_budget.h"

namespace tessaline {

using VendorId = std::uint32_t;

class VendorCatalog {
public:
    // The id of a vendor key, made on first sight.
    VendorId idOf(const std::string& vendorKey);
    std::size_t size() const { return keys_.size(); }

    // Finds the similar-but-unequal pairs among the given ids (each listed once), spending the
    // budget; when it runs out, the pairs found so far stand. Call once, before sameVendor.
    void findSimilarPairs(const std::vector<VendorId>& ids, SearchBudget& budget);

    bool hasSimilar(VendorId id) const { return !similar_[id].empty(); }
    // Ids similar to this one, ascending; never the id itself.
    const std::vector<VendorId>& similarTo(VendorId id) const { return similar_[id]; }
    // Equal keys (also two empty ones), or keys at least 85 % similar.
    bool sameVendor(VendorId a, VendorId b) const;

private:
    void joinSimilarKeys(const std::vector<VendorId>& ids, SearchBudget& budget);

    std::unordered_map<std::string, VendorId> ids_;
    std::vector<std::string> keys_;
    std::vector<std::vector<VendorId>> similar_;
};

}  // namespace tessaline

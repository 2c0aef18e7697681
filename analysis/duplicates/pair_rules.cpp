#include "analysis/duplicates/pair_rules.h"

#include <string_view>
#include <utility>

namespace tessaline {
namespace {

// Invoice numbers at least this similar are nearly identical.
const SimilarityThreshold kNearInvoiceSimilarity(0.8);

// Whether one of two different invoice keys holds the other: only the longer can hold the
// shorter, and keys of equal length never do (the common case: one vendor's numbers tend to
// have one length).
bool eitherHoldsTheOther(std::string_view a, std::string_view b) {
    if (a.size() == b.size()) return false;
    if (a.size() < b.size()) std::swap(a, b);
    return a.find(b) != std::string_view::npos;
}

}  // namespace

std::optional<PairVerdict> judgePair(const PaymentFields& a, const PaymentFields& b, const PairRules& rules,
                                     SearchBudget& budget) {
    const std::optional<bool> sameVendor = rules.vendors.sameVendor(a.vendor, b.vendor, budget);
    if (!sameVendor || !*sameVendor) return std::nullopt;
    return judgeSameVendorPair(a, b, rules, budget);
}

std::optional<PairVerdict> judgeSameVendorPair(const PaymentFields& a, const PaymentFields& b,
                                               const PairRules& rules, SearchBudget& budget) {
    if (!budget.spend(kStepsPerComparison)) return std::nullopt;
    const std::string_view invoiceA = a.invoice.text;
    const std::string_view invoiceB = b.invoice.text;
    if (!invoiceA.empty() && !invoiceB.empty()) {
        if (invoiceA == invoiceB) return PairVerdict{PairReason::sameInvoice, 0};
        if (eitherHoldsTheOther(invoiceA, invoiceB)) return PairVerdict{PairReason::nearInvoice, 0};
        const std::optional<bool> near = keysAtLeastSimilar(a.invoice, b.invoice, kNearInvoiceSimilarity, budget);
        if (!near) return std::nullopt;
        if (*near) return PairVerdict{PairReason::nearInvoice, 0};
    }
    if (!a.day || !b.day) return std::nullopt;
    const std::int64_t apart = *a.day > *b.day ? *a.day - *b.day : *b.day - *a.day;
    if (apart > rules.dayLimit) return std::nullopt;
    return PairVerdict{PairReason::withinDays, apart};
}

}  // namespace tessaline

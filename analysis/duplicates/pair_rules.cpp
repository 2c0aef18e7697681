/*
 * Gives pair reasons their codes and judges pairs whose vendors still need checking.
 */
#include "analysis/duplicates/pair_rules.h"

namespace tessaline {

std::string_view ruleCode(PairReason reason) {
    switch (reason) {
        case PairReason::sameInvoice:
            return "same-invoice";
        case PairReason::nearInvoice:
            return "near-invoice";
        case PairReason::withinDays:
            break;
    }
    // A value without a case of its own also lands here.
    return "within-days";
}

std::optional<PairVerdict> judgePair(const PaymentFields& a, const PaymentFields& b,
                                     const PairRules& rules, SearchBudget& budget) {
    const std::optional<bool> sameVendor = rules.vendors.sameVendor(a.vendor, b.vendor, budget);
    // An unknown answer and a plain no both end here, before invoices or dates are compared.
    if (!sameVendor || !*sameVendor) return std::nullopt;
    return judgeSameVendorPair(a, b, rules, budget);
}

}  // namespace tessaline

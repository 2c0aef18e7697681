// The rules that make two payments a reported pair, apart from how the search finds the
// payments to compare.
//
// Two payments pair when their amounts are equal to the cent (the search compares only the
// members of one amount group), their vendors match (VendorCatalog::sameVendor: vendor keys
// equal or at least 85 % similar), and then the first of these holds:
//   - both invoice keys are non-empty and equal: sameInvoice;
//   - both are non-empty and one holds the other, or they are at least 80 % similar:
//     nearInvoice;
//   - both dates are readable and lie at most the day limit apart: withinDays.
// Adding a rule or an input to one touches this file, the fields the search keeps of each
// payment (group_fields.h) and what the result shows (duplicate_result.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "analysis/duplicates/search_budget.h"
#include "analysis/duplicates/similarity.h"
#include "analysis/duplicates/vendor_catalog.h"
#include "core/analysis_result.h"

namespace tessaline {

enum class PairReason : std::uint8_t { sameInvoice, nearInvoice, withinDays };

// Equal or nearly equal invoices make a pair likely the same bill (high); dates alone make it
// possibly one (medium).
inline Severity gradeOf(PairReason reason) {
    return reason == PairReason::withinDays ? Severity::medium : Severity::high;
}

// The reason as a stable code for machines: "same-invoice", "near-invoice", "within-days".
std::string_view ruleCode(PairReason reason);

// What the rules read of one payment.
struct PaymentFields {
    VendorId vendor;     // its vendor key's id in the catalog
    CountedKey invoice;  // invoiceKey form: empty when the column is unset or the cell has none
    std::optional<std::int64_t>
        day;  // days since 1970-01-01: none when the column is unset or the cell unreadable
};

// What the rules compare the fields with.
struct PairRules {
    const VendorCatalog& vendors;  // which vendor ids are the same vendor
    std::int64_t dayLimit;         // dates at most this many days apart pair
};

struct PairVerdict {
    PairReason reason;
    std::int64_t daysApart;  // for withinDays; 0 for the others
};

// The steps judging a pair costs besides measuring its vendor and invoice keys: reading the
// fields and comparing them.
inline constexpr std::uint64_t kStepsPerComparison = 16;

// Whether two payments of the same amount pair, and why. None when they do not, or when the
// budget runs out before the answer is known (the budget then says so). Pure.
std::optional<PairVerdict> judgePair(const PaymentFields& a, const PaymentFields& b,
                                     const PairRules& rules, SearchBudget& budget);

// Invoice numbers at least this similar are nearly identical.
inline const SimilarityThreshold kNearInvoiceSimilarity(0.8);

// Whether one of two different invoice keys holds the other: only the longer can hold the
// shorter, and keys of equal length never do (the common case: one vendor's numbers tend to
// have one length).
inline bool eitherHoldsTheOther(std::string_view a, std::string_view b) {
    if (a.size() == b.size()) return false;
    if (a.size() < b.size()) std::swap(a, b);
    return a.find(b) != std::string_view::npos;
}

// The same for two payments whose vendors the catalog gives as the same vendor (equal ids, or
// ids in each other's similarTo): judgePair after its vendor rule, for a search that finds such
// pairs through those lists and need not look them up again. Inline, as the search asks it for
// every pair it compares.
inline std::optional<PairVerdict> judgeSameVendorPair(const PaymentFields& a,
                                                      const PaymentFields& b,
                                                      const PairRules& rules,
                                                      SearchBudget& budget) {
    if (!budget.spend(kStepsPerComparison)) return std::nullopt;
    const std::string_view invoiceA = a.invoice.text;
    const std::string_view invoiceB = b.invoice.text;
    if (!invoiceA.empty() && !invoiceB.empty()) {
        if (invoiceA == invoiceB) return PairVerdict{PairReason::sameInvoice, 0};
        if (eitherHoldsTheOther(invoiceA, invoiceB)) return PairVerdict{PairReason::nearInvoice, 0};
        const std::optional<bool> near =
            keysAtLeastSimilar(a.invoice, b.invoice, kNearInvoiceSimilarity, budget);
        if (!near) return std::nullopt;
        if (*near) return PairVerdict{PairReason::nearInvoice, 0};
    }
    if (!a.day || !b.day) return std::nullopt;
    const std::int64_t apart = *a.day > *b.day ? *a.day - *b.day : *b.day - *a.day;
    if (apart > rules.dayLimit) return std::nullopt;
    return PairVerdict{PairReason::withinDays, apart};
}

}  // namespace tessaline

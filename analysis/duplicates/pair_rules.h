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

// What the rules read of one payment.
struct PaymentFields {
    VendorId vendor;                  // its vendor key's id in the catalog
    CountedKey invoice;               // invoiceKey form: empty when the column is unset or the cell has none
    std::optional<std::int64_t> day;  // days since 1970-01-01: none when the column is unset or the cell unreadable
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
std::optional<PairVerdict> judgePair(const PaymentFields& a, const PaymentFields& b, const PairRules& rules,
                                     SearchBudget& budget);

// The same for two payments whose vendors the catalog gives as the same vendor (equal ids, or
// ids in each other's similarTo): judgePair after its vendor rule, for a search that finds such
// pairs through those lists and need not look them up again.
std::optional<PairVerdict> judgeSameVendorPair(const PaymentFields& a, const PaymentFields& b,
                                               const PairRules& rules, SearchBudget& budget);

}  // namespace tessaline

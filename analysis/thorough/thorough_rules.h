// The rules of thorough checks: which two payments are reported as one bill paid twice, why,
// and how likely. Pure, as the standard rules are; the search (thorough_search.h) decides
// which payments to put to them.
//
// For two payments of the same currency (an empty currency being one currency), in order:
//   - amounts equal to the cent, vendors the same (VendorCatalog::sameVendor), both invoice
//     keys non-empty:
//       keys equal: sameInvoice, high;
//       keys equal once folded (invoice_forms.h): lookAlikeInvoice, high;
//     then, for vendors the same, neither a placeholder (placeholder_vendors.h: a placeholder
//     is not one vendor, so only an equal invoice tells one bill), not both in one recurring
//     series (ledger_patterns.h: its periods have near numbers and near dates), and for a whole
//     sum (no cents), which vendors bill again and again, dates at most the day limit apart:
//       keys one swap of adjacent characters apart: swappedInvoice, high;
//       keys nearly identical (one holds the other, or at most a fifth of the longer key's
//       characters apart, a swap counting as one), but not a counter step: nearInvoice, high;
//       dates at most the day limit apart, unless both have invoice numbers and the sum is
//       whole: withinDays, medium;
//   - amounts equal to the cent, vendors not the same, not both in recurring series: folded
//     keys equal and both keys specific (isSpecificInvoiceKey): otherVendorRecord, high;
//   - amounts unequal, vendors the same and neither a placeholder, folded keys equal and
//     non-empty, not paid on one day (lines of one invoice are): the larger the smaller plus a
//     tax rate (amount_relations.h): taxAdded, medium; a cent apart: oneCentOff, medium.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "analysis/duplicates/search_budget.h"
#include "analysis/duplicates/vendor_catalog.h"
#include "analysis/thorough/invoice_forms.h"
#include "core/analysis_result.h"

namespace tessaline {

enum class ThoroughReason : std::uint8_t {
    sameInvoice,
    lookAlikeInvoice,
    swappedInvoice,
    nearInvoice,
    withinDays,
    otherVendorRecord,
    taxAdded,
    oneCentOff,
};

Severity gradeOf(ThoroughReason reason);
// The reason as a stable code for machines: the standard rules' codes for their reasons, and
// "look-alike-invoice", "swapped-invoice", "other-vendor-record", "tax-added", "one-cent-off".
std::string_view ruleCode(ThoroughReason reason);

// What the rules read of one payment.
struct ThoroughFields {
    VendorId vendor;
    bool placeholderVendor;
    std::string_view invoice;  // invoiceKey form; empty for none
    std::string_view folded;   // foldedInvoiceKey form of it
    std::optional<std::int64_t> day;
    std::int64_t cents;       // kNoCents for amounts too large for cents
    std::uint64_t amountKey;  // equal for amounts equal to the cent
    std::uint32_t currency;   // equal for one currency
    std::uint32_t series;     // LedgerPayment::kNoSeries, or the series' number
};

struct ThoroughRules {
    const VendorCatalog& vendors;
    std::int64_t dayLimit;
};

struct ThoroughVerdict {
    ThoroughReason reason;
    std::int64_t daysApart = 0;  // for withinDays
    InvoiceFold fold{};          // for lookAlikeInvoice
    int taxRate = 0;             // for taxAdded, in percent
};

// Why two payments are reported, or none when they are not or when the budget runs out first.
std::optional<ThoroughVerdict> judgeThoroughPair(const ThoroughFields& a, const ThoroughFields& b,
                                                 const ThoroughRules& rules, SearchBudget& budget);

}  // namespace tessaline

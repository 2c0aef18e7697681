/*
 * Decides whether two payments look like one bill paid twice, and for what reason.
 * judgeThoroughPair rules out pairs by currency, asks the vendor catalog, then hands pairs with
 * equal amounts to judgeEqualAmounts and the rest to judgeUnequalAmounts. The first rule that fits
 * gives the verdict, so the order of the tests is part of the rules. The functions keep no state
 * of their own; work is charged to the caller's budget, and running out gives the same empty
 * result as no match.
 */
#include "analysis/thorough/thorough_rules.h"

#include <algorithm>

#include "analysis/amount.h"
#include "analysis/duplicates/pair_rules.h"
#include "analysis/thorough/amount_relations.h"

namespace tessaline {
namespace {

// How two non-empty invoice keys of one bill may relate, closest first.
enum class InvoiceMatch { equal, lookAlike, swapped, near, counter, unlike };

// Tests run from exact to loose, and the edit distance, which draws on the budget, comes last.
// Counter steps are sorted out before near, since consecutive numbers such as 1001 and 1002 are
// also just one character apart. An empty result means the budget ran out, not that the keys are
// unlike.
std::optional<InvoiceMatch> matchInvoices(const ThoroughFields& a, const ThoroughFields& b,
                                          SearchBudget& budget) {
    if (a.invoice == b.invoice) return InvoiceMatch::equal;
    if (a.folded == b.folded) return InvoiceMatch::lookAlike;
    if (differByOneSwap(a.invoice, b.invoice)) return InvoiceMatch::swapped;
    if (differByCounter(a.invoice, b.invoice)) return InvoiceMatch::counter;
    if (eitherHoldsTheOther(a.invoice, b.invoice)) return InvoiceMatch::near;
    const std::size_t longer = std::max(a.invoice.size(), b.invoice.size());
    const auto near = withinSwapEditDistance(a.invoice, b.invoice,
                                             kNearInvoiceSimilarity.maxEdits(longer), budget);
    if (!near) return std::nullopt;
    return *near ? InvoiceMatch::near : InvoiceMatch::unlike;
}

// Amounts too large for cents count as whole and so meet the stricter rules. 50000 cents are
// whole, 50025 are not.
bool isWholeAmount(std::int64_t cents) { return cents == kNoCents || cents % 100 == 0; }

bool inOneSeries(const ThoroughFields& a, const ThoroughFields& b) {
    return a.series != 0 && a.series == b.series;
}

std::optional<std::int64_t> daysApart(const ThoroughFields& a, const ThoroughFields& b) {
    if (!a.day || !b.day) return std::nullopt;
    return *a.day > *b.day ? *a.day - *b.day : *b.day - *a.day;
}

std::optional<ThoroughVerdict> judgeEqualAmounts(const ThoroughFields& a, const ThoroughFields& b,
                                                 bool sameVendor, const ThoroughRules& rules,
                                                 SearchBudget& budget) {
    const bool bothInvoices = !a.invoice.empty() && !b.invoice.empty();
    // Unlike stands in where an invoice number is missing, so the pair can still match by dates.
    std::optional<InvoiceMatch> match = InvoiceMatch::unlike;
    if (bothInvoices) {
        match = matchInvoices(a, b, budget);
        if (!match) return std::nullopt;
    }
    const std::optional<std::int64_t> apart = daysApart(a, b);
    // A missing date makes this false, so such a pair cannot pass a test that needs near dates.
    const bool close = apart && *apart <= rules.dayLimit;
    // Vendors bill whole sums again and again, so a whole sum tells less: beyond an equal
    // invoice number it also needs close dates.
    const bool whole = isWholeAmount(a.cents);
    if (!sameVendor) {
        // Two vendors' recurring bills may carry one period label ("TEL-202301").
        const bool bothRecur = a.series != 0 && b.series != 0;
        const bool otherRecord = bothInvoices && a.folded == b.folded && !bothRecur &&
                                 isSpecificInvoiceKey(a.invoice) && isSpecificInvoiceKey(b.invoice);
        if (otherRecord) return ThoroughVerdict{ThoroughReason::otherVendorRecord};
        return std::nullopt;
    }
    // Equal and look-alike numbers are settled before the placeholder, series and whole-sum tests,
    // which could otherwise reject them.
    if (bothInvoices && *match == InvoiceMatch::equal)
        return ThoroughVerdict{ThoroughReason::sameInvoice};
    if (bothInvoices && *match == InvoiceMatch::lookAlike)
        return ThoroughVerdict{ThoroughReason::lookAlikeInvoice, 0,
                               describeFold(a.invoice, b.invoice)};
    // Whoever stands behind a placeholder, only an equal invoice makes two of its payments one
    // bill; and in a recurring series numbers a swap or a few apart, and near dates, are what
    // its periods have.
    if (a.placeholderVendor || b.placeholderVendor || inOneSeries(a, b)) return std::nullopt;
    if (whole && !close) return std::nullopt;
    if (bothInvoices && *match == InvoiceMatch::swapped)
        return ThoroughVerdict{ThoroughReason::swappedInvoice};
    if (bothInvoices && *match == InvoiceMatch::near)
        return ThoroughVerdict{ThoroughReason::nearInvoice};
    // Two whole sums under two invoice numbers are two bills, however close their dates.
    if (!close || (bothInvoices && whole)) return std::nullopt;
    // Reached also with counter or unlike numbers if the sum has cents. apart holds a value here
    // because close needs one.
    return ThoroughVerdict{ThoroughReason::withinDays, *apart};
}

std::optional<ThoroughVerdict> judgeUnequalAmounts(const ThoroughFields& a,
                                                   const ThoroughFields& b) {
    // One emptiness test covers both keys, as an empty b.folded differs from a non-empty a.folded.
    if (a.folded.empty() || a.folded != b.folded) return std::nullopt;
    if (a.day && b.day && *a.day == *b.day) return std::nullopt;  // lines of one invoice
    if (a.cents == kNoCents || b.cents == kNoCents || (a.cents < 0) != (b.cents < 0))
        return std::nullopt;
    // The signs agree by now, so two negative payments are compared by size, like positive ones.
    const std::int64_t centsA = a.cents < 0 ? -a.cents : a.cents;
    const std::int64_t centsB = b.cents < 0 ? -b.cents : b.cents;
    // Tested before tax, as small sums can fit both: 10 and 11 cents are one cent and 10 % apart.
    if (oneCentApart(centsA, centsB)) return ThoroughVerdict{ThoroughReason::oneCentOff};
    if (const auto rate = addedTaxRate(centsA, centsB))
        return ThoroughVerdict{ThoroughReason::taxAdded, 0, {}, *rate};
    return std::nullopt;
}

}  // namespace

// Reasons not listed are graded high, so a new reason of lesser weight must be added here.
Severity gradeOf(ThoroughReason reason) {
    switch (reason) {
        case ThoroughReason::withinDays:
        case ThoroughReason::taxAdded:
        case ThoroughReason::oneCentOff:
            return Severity::medium;
        default:
            return Severity::high;
    }
}

std::string_view ruleCode(ThoroughReason reason) {
    switch (reason) {
        case ThoroughReason::sameInvoice:
            return "same-invoice";
        case ThoroughReason::lookAlikeInvoice:
            return "look-alike-invoice";
        case ThoroughReason::swappedInvoice:
            return "swapped-invoice";
        case ThoroughReason::nearInvoice:
            return "near-invoice";
        case ThoroughReason::withinDays:
            return "within-days";
        case ThoroughReason::otherVendorRecord:
            return "other-vendor-record";
        case ThoroughReason::taxAdded:
            return "tax-added";
        case ThoroughReason::oneCentOff:
            break;
    }
    return "one-cent-off";
}

std::optional<ThoroughVerdict> judgeThoroughPair(const ThoroughFields& a, const ThoroughFields& b,
                                                 const ThoroughRules& rules, SearchBudget& budget) {
    if (a.currency != b.currency) return std::nullopt;
    if (!budget.spend(kStepsPerComparison)) return std::nullopt;
    const std::optional<bool> sameVendor = rules.vendors.sameVendor(a.vendor, b.vendor, budget);
    if (!sameVendor) return std::nullopt;
    // The vendor tests belong here because judgeUnequalAmounts looks at neither vendor nor
    // placeholder.
    if (a.amountKey != b.amountKey) {
        if (!*sameVendor || a.placeholderVendor || b.placeholderVendor) return std::nullopt;
        return judgeUnequalAmounts(a, b);
    }
    return judgeEqualAmounts(a, b, *sameVendor, rules, budget);
}

}  // namespace tessaline

// Patterns of a ledger that look like bills paid twice and are not: a payment reversed and
// posted again, an invoice paid in several equal lines, and a bill that recurs (rent, a
// subscription, a weekly delivery). Each marks the payments it finds in the ledger.
#pragma once

#include <cstddef>

#include "analysis/thorough/ledger_payments.h"

namespace tessaline {

// Cancels each negative payment against the latest searched payment before it (by day, then
// file order) of the same vendor, invoice, currency and opposite amount: the two become
// reversed and reversal, and are left out of the search. Returns how many were reversed.
std::size_t markReversals(Ledger& ledger);

// Marks as invoice lines every group of kLinesOfOneInvoice or more searched payments of one
// vendor, invoice, amount, currency and day; payments without an invoice number are taken as
// of one invoice, as a file without that column pays a bill in lines all the same. Two such
// payments stay a pair.
struct InvoiceLines {
    std::size_t lines = 0;
    std::size_t invoices = 0;
};
InvoiceLines markInvoiceLines(Ledger& ledger);
inline constexpr std::size_t kLinesOfOneInvoice = 3;

// Gives a series number to the searched payments of one vendor, amount and currency that recur
// at a weekly, fortnightly, monthly or quarterly interval (markSeries in the .cpp says how the
// interval is told).
struct SeriesFound {
    std::size_t series = 0;
    std::size_t payments = 0;
};
SeriesFound markSeries(Ledger& ledger);

}  // namespace tessaline

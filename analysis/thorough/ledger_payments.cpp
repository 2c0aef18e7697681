/*
 * Reads the table once into compact payments whose texts are replaced by ids, so that later rules
 * compare integers instead of strings. Vendor and invoice cells are normalised once per distinct
 * text and looked up by cell id afterwards. This rests on two rules: the empty text is registered
 * first, which makes its id kNoText, and each lookup vector grows by exactly one entry whenever a
 * new cell id is given. Rows that are no payment are left out, so a payment's index is not its row
 * number.
 */
#include "analysis/thorough/ledger_payments.h"

#include <string>

#include "analysis/amount.h"
#include "analysis/duplicates/payment_amount.h"
#include "analysis/duplicates/text_keys.h"
#include "analysis/thorough/checks.h"
#include "analysis/thorough/invoice_forms.h"
#include "analysis/thorough/placeholder_vendors.h"
#include "core/text/unicode_text.h"

namespace tessaline {
namespace {

// Amounts too large for whole cents are keyed from here on by the id of their two-decimal
// text: whole cents of amounts below 10^15 stay far below it.
constexpr std::uint64_t kLargeAmountKeys = std::uint64_t{1} << 62;

// What a vendor cell text gives every payment that has it.
struct VendorOfCell {
    VendorId vendor;
    bool placeholder;
};

}  // namespace

LedgerColumns ledgerColumnsOf(const LoadedTable& table, const OptionValues& values) {
    LedgerColumns columns{searchColumnsOf(table, values), std::nullopt};
    // An option set to an empty text counts as unset, and columns.currency then stays empty.
    if (const auto found = values.find(kCurrencyOption);
        found != values.end() && !found->second.empty())
        columns.currency = table.columnIndex(found->second);
    return columns;
}

Ledger readLedger(const LoadedTable& table, const LedgerColumns& columns, double ignoreBelow) {
    const SearchColumns& search = columns.search;
    DateOrderDetector dates;
    // Evidence is gathered from the whole column before any date is parsed, since one order serves
    // every row: a cell such as 03/04/2024 does not tell by itself which part is the day.
    addDateEvidence(table, search, 0, table.rowCount(), dates);
    const DateOrder order = dates.order();

    Ledger ledger;
    ledger.dateOrder = order;
    // Must run before any other text gets an id, or id 0 would stand for a real vendor, invoice or
    // currency and payments without one would seem to share it.
    for (FirstSeenTexts* texts :
         {&ledger.vendorCells, &ledger.invoiceKeys, &ledger.foldedKeys, &ledger.currencies})
        texts->idOf("");  // kNoText
    FirstSeenTexts largeAmounts;
    // Entry 0 belongs to the empty cell, so a payment without a vendor name counts as having a
    // placeholder vendor.
    std::vector<VendorOfCell> vendorOfCell{{ledger.vendors.idOf(""), true}};  // by cell id
    // By id of an invoice cell's text: its key's id and its folded key's id.
    struct InvoiceOfCell {
        std::uint32_t key;
        std::uint32_t folded;
    };
    FirstSeenTexts invoiceCells;
    invoiceCells.idOf("");
    std::vector<InvoiceOfCell> invoiceOfCell{{kNoText, kNoText}};
    std::string key;
    ledger.payments.reserve(table.rowCount());
    for (std::size_t row = 0; row < table.rowCount(); ++row) {
        const auto cells = table.cellSpans(row);
        const PaymentAmount read =
            paymentAmountOf(table.text(cellOf(cells, search.amount)), ignoreBelow);
        // Rows dropped for another reason are skipped without being counted here.
        if (read.verdict == AmountVerdict::belowMinimum) ++ledger.belowMinimum;
        if (read.verdict != AmountVerdict::payment) continue;
        const AmountWithCents& amount = read.amount;
        LedgerPayment payment{};
        payment.row = static_cast<std::uint32_t>(row);
        payment.cents = amount.cents;
        payment.amount = amount.value;
        // 12.34 gets the key 1234. Negative cents wrap to values near 2^64, so 5.00 and -5.00 have
        // different keys, and both stay clear of the large-amount keys.
        payment.amountKey =
            amount.cents != kNoCents
                ? static_cast<std::uint64_t>(amount.cents)
                : kLargeAmountKeys + largeAmounts.idOf(fixedTwoDecimals(amount.value)).first;

        const std::string_view vendorText = table.text(cellOf(cells, search.vendor));
        const auto [cellId, newCell] = ledger.vendorCells.idOf(vendorText);
        if (newCell) {
            std::string vendor = vendorKey(vendorText);
            // A name in a script the key drops keeps its own text, so that two such names are
            // not one vendor.
            if (vendor.empty()) vendor = trimText(vendorText);
            // The new entry's index must equal cellId, so push exactly once per new cell.
            // Differently written cells may still lead to one vendor id.
            vendorOfCell.push_back(
                {ledger.vendors.idOf(vendor), isPlaceholderVendor(vendorText, vendor)});
        }
        payment.vendorCell = cellId;
        payment.vendor = vendorOfCell[cellId].vendor;
        payment.placeholderVendor = vendorOfCell[cellId].placeholder;

        // Without an invoice column every payment takes the empty text, and with it kNoText for
        // both invoice ids.
        const std::string_view invoiceText =
            search.invoiceSet ? table.text(cellOf(cells, search.invoice)) : std::string_view();
        const auto [invoiceCell, newInvoiceCell] = invoiceCells.idOf(invoiceText);
        if (newInvoiceCell) {
            key.clear();
            appendInvoiceKey(invoiceText, key);
            const std::uint32_t keyId = ledger.invoiceKeys.idOf(key).first;
            // A cell with text but no usable characters, such as "--", has an empty key and is
            // treated like a blank one. "INV-1" and "inv 1" are two cells that share one key id.
            invoiceOfCell.push_back(
                {keyId, key.empty() ? kNoText
                                    : ledger.foldedKeys.idOf(foldedInvoiceKey(invoiceText)).first});
        }
        payment.invoice = invoiceOfCell[invoiceCell].key;
        payment.folded = invoiceOfCell[invoiceCell].folded;

        // A blank currency cell gets the same id as having no currency column, and " EUR" and
        // "eur" share one.
        payment.currency =
            columns.currency
                ? ledger.currencies
                      .idOf(asciiLower(trimText(table.text(cellOf(cells, columns.currency)))))
                      .first
                : kNoText;
        // A missing or unreadable date does not drop the payment; it keeps kNoDay, which
        // markInvoiceLines and markSeries pass over.
        payment.day = LedgerPayment::kNoDay;
        if (search.dateSet) {
            if (const auto date = parseDate(table.text(cellOf(cells, search.date)), order))
                payment.day = static_cast<std::int32_t>(dayNumber(*date));
        }
        // Appended in file order, which lets the grouping code use a payment's index to break ties
        // by file order.
        ledger.payments.push_back(payment);
    }
    return ledger;
}

}  // namespace tessaline

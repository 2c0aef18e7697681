/*
 * Retells a run of the duplicate search without searching: which columns and options it used, and
 * what became of each row. The columns, the minimum and the day limit come from the helpers the
 * thorough search also calls, so the two must keep changing together. One pass over the amount
 * cells puts each row either in the count and total of payments or in droppedRows with a reason.
 * The file facts and the stamp are passed through as the caller gave them.
 */
#include "analysis/thorough/collect_run_details.h"

#include <string_view>

#include "analysis/amount.h"
#include "analysis/column_mapping.h"
#include "analysis/duplicates/find_duplicates.h"
#include "analysis/duplicates/payment_amount.h"
#include "analysis/thorough/checks.h"
#include "analysis/thorough/ledger_payments.h"
#include "core/build_settings.h"

namespace tessaline {
namespace {

// The caller asks just for rows whose verdict is not payment. With no default case, a compiler can
// warn when a verdict is added; until it gets a case of its own it would be reported as
// belowMinimum.
DropReason dropReasonOf(AmountVerdict verdict) {
    switch (verdict) {
        case AmountVerdict::noAmount:
            return DropReason::noAmount;
        case AmountVerdict::unreadable:
            return DropReason::amountUnreadable;
        case AmountVerdict::zero:
            return DropReason::amountZero;
        case AmountVerdict::roundsToZero:
            return DropReason::amountRoundsToZero;
        case AmountVerdict::belowMinimum:
        case AmountVerdict::payment:  // never asked
            break;
    }
    return DropReason::belowMinimum;
}

// The file's name without any folder, whichever separator a caller's path used.
std::string_view withoutFolder(std::string_view name) {
    // The last separator of either kind counts, so "in\2024/bills.csv" gives "bills.csv".
    const std::size_t slash = name.find_last_of("/\\");
    return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

UsedColumn usedColumn(const LoadedTable& table, std::string_view option,
                      const std::optional<std::size_t>& column) {
    // An option without a column still gets an entry, with column left empty, so that the details
    // can tell "not used" from "not listed".
    UsedColumn used{std::string(option), std::nullopt};
    if (column) used.column = ChosenColumn{table.columnKeys()[*column], table.headers()[*column]};
    return used;
}

// The sum of amounts, exact to the cent: whole cents add up as integers while they fit, the
// rest (amounts too large for whole cents, and whatever would overflow) as doubles.
class AmountTotal {
  public:
    void add(const AmountWithCents& amount) {
        std::int64_t sum = 0;
        // The sum goes to a local first, so an overflow leaves cents_ as it was: that one amount
        // moves to beyondCents_, and later ones may still fit.
        if (amount.cents != kNoCents && !__builtin_add_overflow(cents_, amount.cents, &sum)) {
            cents_ = sum;
        } else {
            beyondCents_ += amount.value;
        }
    }
    // Cents become a double once, after adding: 10 and 20 cents give 30 / 100 = 0.3, where adding
    // 0.1 and 0.2 as doubles would already be slightly off.
    double value() const { return static_cast<double>(cents_) / 100 + beyondCents_; }

  private:
    std::int64_t cents_ = 0;
    double beyondCents_ = 0;
};

}  // namespace

RunDetails collectRunDetails(const LoadedTable& table, const OptionValues& values,
                             const FileFacts& file, const RunStamp& stamp) {
    const ChecksMode mode = checksModeOf(values);
    const LedgerColumns columns = ledgerColumnsOf(table, values);
    const SearchColumns& search = columns.search;
    const std::optional<double> minimum = minimumAmountOption(values);

    RunDetails details;
    details.fileName = std::string(withoutFolder(table.fileName()));
    details.sheetName = table.sheetName();
    details.file = file;

    details.rowsRead = table.rowCount();
    AmountTotal total;
    // An unset minimum becomes 0, the same value findThoroughDuplicates hands to readLedger; a
    // different fallback would make the counts disagree with the search.
    const double ignoreBelow = minimum.value_or(0);
    for (std::size_t row = 0; row < table.rowCount(); ++row) {
        const TableRow tableRow = table.row(row);
        const PaymentAmount read = paymentAmountOf(tableRow.cell(search.amount), ignoreBelow);
        if (read.verdict == AmountVerdict::payment) {
            ++details.paymentsChecked;
            total.add(read.amount);
        } else {
            details.droppedRows.push_back({tableRow.rowNumber(), dropReasonOf(read.verdict)});
        }
    }
    details.amountChecked = formatAmount(total.value());

    details.columns = {
        usedColumn(table, "vendor", search.vendor), usedColumn(table, "amount", search.amount),
        usedColumn(table, "invoice", search.invoice), usedColumn(table, "date", search.date)};
    // The currency entry depends on the mode, not on the option: a standard run leaves it out even
    // when a currency is chosen, and a thorough run lists it even when none is.
    if (mode == ChecksMode::thorough)
        details.columns.push_back(usedColumn(table, kCurrencyOption, columns.currency));
    details.checks = mode == ChecksMode::thorough ? kThoroughChecks : kStandardChecks;
    // Kept as the option's own text, next to the limit that dayLimitOf reads from it.
    if (const auto days = values.find("days"); days != values.end())
        details.daysOption = days->second;
    details.dayLimit = dayLimitOf(values);
    if (minimum) details.minimumAmount = formatAmount(*minimum);

    details.version = kVersion;
    details.stamp = stamp;
    return details;
}

}  // namespace tessaline

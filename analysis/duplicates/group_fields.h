// What the duplicate search reads of each payment: the columns, where a payment's cells lie,
// and the fields the pair rules compare, read for the members of the groups being searched.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "analysis/dates.h"
#include "analysis/duplicates/duplicate_result.h"
#include "analysis/duplicates/pair_rules.h"
#include "core/analysis_inputs.h"
#include "core/loaded_table.h"
#include "platform/memory/huge_pages.h"

namespace tessaline {

// The columns of the payments table the search reads; none for a column that is not set or not
// in the table.
struct SearchColumns {
    std::optional<std::size_t> vendor, amount, invoice, date;
    bool invoiceSet = false;
    bool dateSet = false;
};

// The columns of the "vendor", "amount", "invoice" and "date" options. Raises ValidationProblem
// when the vendor or amount option is unset.
SearchColumns searchColumnsOf(const LoadedTable& table, const OptionValues& values);

// Where the cells of a payment that the rules read or the result shows lie in the table: empty
// for a column that is not set or not in the payment's row.
struct PaymentCells {
    CellSpan vendor;
    CellSpan invoice;
    CellSpan date;
};

// Where the cell of a column lies among a row's cells; empty for a column that is not set or
// not in the row.
inline CellSpan cellOf(std::span<const CellSpan> rowCells,
                       const std::optional<std::size_t>& column) {
    return column && *column < rowCells.size() ? rowCells[*column] : CellSpan{};
}

// The payment cells of a row, given where all its cells lie.
inline PaymentCells paymentCellsOf(std::span<const CellSpan> rowCells,
                                   const SearchColumns& columns) {
    return {cellOf(rowCells, columns.vendor), cellOf(rowCells, columns.invoice),
            cellOf(rowCells, columns.date)};
}

// Adds the evidence of the day/month order in the date cells of the rows [beginRow, endRow),
// payments or not. Nothing when the date column is unset.
void addDateEvidence(const LoadedTable& table, const SearchColumns& columns, std::size_t beginRow,
                     std::size_t endRow, DateOrderDetector& evidence);

// The fields of the members of one large amount group or of a batch of small ones, each in a
// slot the search chooses, read only for the members that take part in a comparison. Slots
// index a few small arrays, so that comparisons read those rather than the rows spread over the
// file.
class GroupFields {
  public:
    // Room for maxSlots slots, made once rather than group by group.
    GroupFields(const LoadedTable& table, const SearchColumns& columns, DateOrder order,
                std::size_t maxSlots);

    // Forgets the fields of the previous groups, for this many slots (at most maxSlots).
    void start(std::size_t slotCount);

    // Reads the fields of the payment with these cells into this slot unless done before.
    // Loading may move the invoice texts, so load both members of a pair before taking either's
    // fields.
    void load(const PaymentCells& cells, std::uint32_t slot) {
        if (days_[slot] == kNotLoaded) store(slot, cells);
    }

    struct Wanted {
        PaymentCells cells;
        std::uint32_t slot;
    };
    // The same for many slots at once, asking for the cells' texts ahead of reading them: the
    // rows lie anywhere in the file.
    void loadAll(std::span<const Wanted> wanted);

    // The fields of a loaded slot, whose payment has this vendor.
    PaymentFields fields(std::uint32_t slot, VendorId vendor) const {
        const CellSpan invoice = invoices_[slot];
        const std::string_view invoiceKey =
            std::string_view(invoiceText_).substr(invoice.begin, invoice.end - invoice.begin);
        return {vendor,
                {invoiceKey, invoiceLetters_[slot]},
                days_[slot] == kNoDate ? std::nullopt : std::optional<std::int64_t>(days_[slot])};
    }

    // The cells a pair of loaded slots shows in the result.
    DuplicateResultBuilder::PairCells shownCells(std::uint32_t slotA, std::uint32_t slotB) const {
        const PaymentCells& a = cells_[slotA];
        const PaymentCells& b = cells_[slotB];
        return {a.vendor, a.invoice, b.invoice, a.date, b.date};
    }

  private:
    // Day numbers of years 1000 to 9999 fit 32 bits; these two lie outside them.
    static constexpr std::int32_t kNotLoaded = std::numeric_limits<std::int32_t>::min();
    static constexpr std::int32_t kNoDate = kNotLoaded + 1;

    void store(std::uint32_t slot, const PaymentCells& cells);

    const LoadedTable& table_;
    const SearchColumns& columns_;
    DateOrder order_;
    std::string invoiceText_;                   // the loaded slots' invoice keys, end to end
    LargeVector<CellSpan> invoices_;            // by slot: its invoice key in invoiceText_
    LargeVector<LetterCounts> invoiceLetters_;  // by slot
    LargeVector<std::int32_t> days_;            // by slot: its day, kNoDate or kNotLoaded
    LargeVector<PaymentCells> cells_;           // by slot
};

}  // namespace tessaline

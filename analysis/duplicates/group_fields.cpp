/*
 * Reads payment cells into arrays indexed by slot, from which the pair rules take their fields.
 * After start marks the slots unread, load and loadAll fill them through store, which puts the
 * invoice keys end to end in one buffer and keeps their offsets by slot. The day entry doubles as
 * the loaded mark, so a slot is read once per start.
 */
#include "analysis/duplicates/group_fields.h"

#include <algorithm>
#include <string>

#include "analysis/column_mapping.h"
#include "analysis/duplicates/text_keys.h"
#include "platform/memory/prefetch.h"

namespace tessaline {
namespace {

// How far ahead loadAll asks for texts: far enough for a fetch from memory to end before its
// slot comes, near enough that the fetches in flight fit the processor's buffers.
constexpr std::size_t kSlotsAhead = 16;
// Room kept for a slot's invoice key: most are shorter. Longer ones only make the text grow.
constexpr std::size_t kInvoiceBytesPerSlot = 16;

}  // namespace

SearchColumns searchColumnsOf(const LoadedTable& table, const OptionValues& values) {
    const std::string vendorColumn = requireColumn(values, "vendor", "vendor");
    const std::string amountColumn = requireColumn(values, "amount", "amount");
    const auto optionalValue = [&](std::string_view id) {
        const auto found = values.find(id);
        return found == values.end() ? std::string() : found->second;
    };
    const std::string invoiceColumn = optionalValue("invoice");
    const std::string dateColumn = optionalValue("date");

    SearchColumns columns;
    columns.vendor = table.columnIndex(vendorColumn);
    columns.amount = table.columnIndex(amountColumn);
    // Set and found are kept apart: an option naming a column the table lacks leaves invoiceSet
    // true with no index.
    columns.invoiceSet = !invoiceColumn.empty();
    columns.dateSet = !dateColumn.empty();
    if (columns.invoiceSet) columns.invoice = table.columnIndex(invoiceColumn);
    if (columns.dateSet) columns.date = table.columnIndex(dateColumn);
    return columns;
}

void addDateEvidence(const LoadedTable& table, const SearchColumns& columns, std::size_t beginRow,
                     std::size_t endRow, DateOrderDetector& evidence) {
    if (!columns.dateSet) return;
    for (std::size_t row = beginRow; row < endRow; ++row)
        evidence.add(table.row(row).cell(columns.date));
}

// Table and columns are held by reference, so both must outlive this object.
GroupFields::GroupFields(const LoadedTable& table, const SearchColumns& columns, DateOrder order,
                         std::size_t maxSlots)
    : table_(table),
      columns_(columns),
      order_(order),
      invoices_(maxSlots),
      invoiceLetters_(maxSlots),
      days_(maxSlots),
      cells_(maxSlots) {
    invoiceText_.reserve(maxSlots * kInvoiceBytesPerSlot);
}

// Only the day marks are reset. The other arrays keep values of earlier groups, with offsets into
// the cleared text, so a slot must be loaded again before its fields are read.
void GroupFields::start(std::size_t slotCount) {
    invoiceText_.clear();
    std::fill_n(days_.begin(), slotCount, kNotLoaded);
}

void GroupFields::loadAll(std::span<const Wanted> wanted) {
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        // The last 16 entries have nothing further ahead to ask for: with 20 wanted, the final
        // request is made at i = 3.
        if (i + kSlotsAhead < wanted.size()) {
            prefetchForRead(table_.text(wanted[i + kSlotsAhead].cells.invoice).data());
            prefetchForRead(table_.text(wanted[i + kSlotsAhead].cells.date).data());
        }
        load(wanted[i].cells, wanted[i].slot);
    }
}

void GroupFields::store(std::uint32_t slot, const PaymentCells& cells) {
    cells_[slot] = cells;
    if (columns_.invoiceSet) {
        // Kept as an offset because the append may move the buffer: with 10 bytes held and a
        // 5-byte key, the slot gets 10 and 15.
        const auto begin = static_cast<std::uint32_t>(invoiceText_.size());
        appendInvoiceKey(table_.text(cells.invoice), invoiceText_);
        invoices_[slot] = {begin, static_cast<std::uint32_t>(invoiceText_.size())};
        const CellSpan invoice = invoices_[slot];
        invoiceLetters_[slot] = letterCounts(
            std::string_view(invoiceText_).substr(invoice.begin, invoice.end - invoice.begin));
    }
    // Replaces kNotLoaded even without a readable date; otherwise the next load would store the
    // slot again and append its invoice key twice.
    days_[slot] = kNoDate;
    if (columns_.dateSet) {
        if (const auto date = parseDate(table_.text(cells.date), order_))
            days_[slot] = static_cast<std::int32_t>(dayNumber(*date));
    }
}

}  // namespace tessaline

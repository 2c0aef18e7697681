// The payments as thorough checks read them: every field a rule compares, read once for every
// payment, since these checks also pair payments of different amounts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "analysis/dates.h"
#include "analysis/duplicates/first_seen_ids.h"
#include "analysis/duplicates/group_fields.h"
#include "analysis/duplicates/vendor_catalog.h"
#include "core/analysis_inputs.h"
#include "core/loaded_table.h"
#include "platform/memory/huge_pages.h"

namespace tessaline {

// What became of a payment before the pair search.
enum class PaymentRole : std::uint8_t {
    searched,     // compared with the others
    reversed,     // cancelled by a later negative payment, which is left out with it
    reversal,     // that negative payment
    invoiceLine,  // one of three or more lines of one invoice, amount and day
};

struct LedgerPayment {
    static constexpr std::int32_t kNoDay = std::numeric_limits<std::int32_t>::min();
    static constexpr std::uint32_t kNoSeries = 0;

    std::uint32_t row;
    std::int64_t cents;  // kNoCents for amounts too large for whole cents
    double amount;
    std::uint64_t amountKey;  // equal exactly for amounts equal to the cent
    VendorId vendor;
    std::uint32_t vendorCell;  // id of the vendor cell's text
    std::uint32_t invoice;     // id of the invoice key; kNoText for none
    std::uint32_t folded;      // id of the folded invoice key; kNoText for none
    std::uint32_t currency;    // id of the currency's trimmed, lower-cased text ("" for none)
    std::int32_t day;          // days since 1970-01-01, or kNoDay
    std::uint32_t series = kNoSeries;
    bool placeholderVendor;
    PaymentRole role = PaymentRole::searched;

    std::optional<std::int64_t> dayIfAny() const {
        return day == kNoDay ? std::nullopt : std::optional<std::int64_t>(day);
    }
};

// The id of the empty text in every text list here: the first key given.
inline constexpr std::uint32_t kNoText = 0;

// The columns thorough checks read: the search's, and the currency when one is chosen.
struct LedgerColumns {
    SearchColumns search;
    std::optional<std::size_t> currency;
};
LedgerColumns ledgerColumnsOf(const LoadedTable& table, const OptionValues& values);

// Every payment of the table (a row with a readable amount of at least a cent), in file order,
// with the texts its ids stand for.
struct Ledger {
    LargeVector<LedgerPayment> payments;
    FirstSeenTexts vendorCells;
    VendorCatalog vendors;
    FirstSeenTexts invoiceKeys;
    FirstSeenTexts foldedKeys;
    FirstSeenTexts currencies;
    std::size_t belowMinimum = 0;                // payments left out
    DateOrder dateOrder = DateOrder::automatic;  // of the date column, as its dates were read

    std::string_view invoiceKey(const LedgerPayment& p) const { return invoiceKeys.key(p.invoice); }
    std::string_view foldedKey(const LedgerPayment& p) const { return foldedKeys.key(p.folded); }
};

// Reads the ledger, leaving out payments of an absolute amount below ignoreBelow, which it counts.
Ledger readLedger(const LoadedTable& table, const LedgerColumns& columns, double ignoreBelow = 0);

// Calls visit(begin, end) on each run of indices[from, to) whose keys (key of an index) are
// equal: the groups of payment indices sorted by that key.
template <typename Key, typename Visit>
void forEachRun(const std::vector<std::uint32_t>& indices, std::size_t from, std::size_t to,
                Key key, Visit visit) {
    for (std::size_t begin = from; begin < to;) {
        std::size_t end = begin + 1;
        const auto runKey = key(indices[begin]);
        while (end < to && key(indices[end]) == runKey) ++end;
        visit(begin, end);
        begin = end;
    }
}

// A hash of a few fields of a payment, for paymentsSharingKey.
template <typename... Fields>
std::int64_t hashOfFields(Fields... fields) {
    std::uint64_t hash = 0;
    ((hash = mixBits(hash ^ static_cast<std::uint64_t>(fields))), ...);
    return static_cast<std::int64_t>(hash);
}

// The indices of the searched payments for which keep holds whose hashOf at least minCount of
// them share, in file order: the only ones a grouping by that key need sort, which in a large
// ledger is a small share. Hashes may collide, so the caller still compares the fields.
template <typename Keep, typename Hash>
std::vector<std::uint32_t> paymentsSharingKey(const Ledger& ledger, Keep keep, Hash hashOf,
                                              std::size_t minCount) {
    const auto& payments = ledger.payments;
    FirstSeenIntegers ids(payments.size());
    std::vector<std::uint32_t> idOf(payments.size());
    std::vector<std::uint32_t> count;
    for (std::uint32_t i = 0; i < payments.size(); ++i) {
        if (payments[i].role != PaymentRole::searched || !keep(payments[i])) continue;
        const auto [id, added] = ids.idOf(hashOf(payments[i]));
        if (added) count.push_back(0);
        ++count[id];
        idOf[i] = id + 1;
    }
    std::vector<std::uint32_t> sharing;
    for (std::uint32_t i = 0; i < payments.size(); ++i)
        if (idOf[i] != 0 && count[idOf[i] - 1] >= minCount) sharing.push_back(i);
    return sharing;
}

}  // namespace tessaline

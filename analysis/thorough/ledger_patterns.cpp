#include "analysis/thorough/ledger_patterns.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <tuple>
#include <vector>

#include "analysis/amount.h"

namespace tessaline {
namespace {

using Index = std::uint32_t;

constexpr auto hashOfTuple = [](auto... fields) { return hashOfFields(fields...); };

// The searched payments for which keep holds and which share their key with at least minCount
// - 1 others, sorted by the key, then by order, then file order.
template <typename Keep, typename Key, typename Order>
std::vector<Index> sortedPayments(const Ledger& ledger, std::size_t minCount, Keep keep, Key key,
                                  Order order) {
    const auto& payments = ledger.payments;
    std::vector<Index> indices = paymentsSharingKey(
        ledger, keep, [&](const LedgerPayment& p) { return std::apply(hashOfTuple, key(p)); },
        minCount);
    std::sort(indices.begin(), indices.end(), [&](Index x, Index y) {
        return std::tuple(key(payments[x]), order(payments[x]), x) <
               std::tuple(key(payments[y]), order(payments[y]), y);
    });
    return indices;
}

// forEachRun over all of indices, with keys of the payments the indices give.
template <typename Key, typename Visit>
void forEachRun(const Ledger& ledger, const std::vector<Index>& indices, Key key, Visit visit) {
    forEachRun(
        indices, 0, indices.size(), [&](Index i) { return key(ledger.payments[i]); }, visit);
}

std::int64_t absoluteCents(const LedgerPayment& p) { return p.cents < 0 ? -p.cents : p.cents; }

// The intervals at which bills recur, and the fewest periods that show each: a week or two
// between three payments happens by chance more often than a month or a quarter.
struct Cadence {
    double days;
    std::size_t fewestPeriods;
};
constexpr std::array<Cadence, 4> kCadences{{{7, 4}, {14, 4}, {30.44, 3}, {91.31, 3}}};
// The share of the periods between the first payment and the last that must have a payment: a
// period may go unpaid, or be paid a few days into the next.
constexpr double kPaidShare = 0.75;
// At most this many payments a period on average: two contracts of one vendor and amount, and a
// period paid twice, are still a series; a vendor paid that sum every other day is not.
constexpr double kMostPerPeriod = 3;

// Whether the days (ascending, at least two) of one vendor's payments of one amount recur at a
// cadence. Periods are counted from the first payment, which centres them on its day of the
// week, month or quarter, so that payments a few days early or late stay in their period.
bool recurs(const std::vector<std::int32_t>& days) {
    std::vector<std::int64_t> periods;
    for (const Cadence& cadence : kCadences) {
        periods.clear();
        for (const std::int32_t day : days)
            periods.push_back(
                static_cast<std::int64_t>(std::floor((day - days.front()) / cadence.days + 0.5)));
        const auto paid =
            static_cast<std::size_t>(std::unique(periods.begin(), periods.end()) - periods.begin());
        const auto spanned = static_cast<double>(periods[paid - 1] + 1);
        if (paid >= cadence.fewestPeriods && static_cast<double>(paid) >= kPaidShare * spanned &&
            static_cast<double>(days.size()) <= kMostPerPeriod * static_cast<double>(paid))
            return true;
    }
    return false;
}

}  // namespace

std::size_t markReversals(Ledger& ledger) {
    auto& payments = ledger.payments;
    const auto key = [](const LedgerPayment& p) {
        return std::tuple(p.vendor, absoluteCents(p), p.folded, p.currency);
    };
    const std::vector<Index> indices = sortedPayments(
        ledger, 2, [](const LedgerPayment& p) { return p.cents != kNoCents; }, key,
        [](const LedgerPayment& p) { return p.day; });
    std::size_t reversed = 0;
    std::vector<Index> open;  // this run's payments not yet reversed, latest last
    forEachRun(ledger, indices, key, [&](std::size_t begin, std::size_t end) {
        open.clear();
        for (std::size_t i = begin; i < end; ++i) {
            LedgerPayment& payment = payments[indices[i]];
            if (payment.cents > 0) {
                open.push_back(indices[i]);
            } else if (!open.empty()) {
                payments[open.back()].role = PaymentRole::reversed;
                payment.role = PaymentRole::reversal;
                open.pop_back();
                ++reversed;
            }
        }
    });
    return reversed;
}

InvoiceLines markInvoiceLines(Ledger& ledger) {
    const auto key = [](const LedgerPayment& p) {
        return std::tuple(p.vendor, p.folded, p.amountKey, p.currency, p.day);
    };
    const std::vector<Index> indices = sortedPayments(
        ledger, kLinesOfOneInvoice,
        [](const LedgerPayment& p) { return p.day != LedgerPayment::kNoDay; }, key,
        [](const LedgerPayment&) { return 0; });
    InvoiceLines found;
    forEachRun(ledger, indices, key, [&](std::size_t begin, std::size_t end) {
        if (end - begin < kLinesOfOneInvoice) return;
        for (std::size_t i = begin; i < end; ++i)
            ledger.payments[indices[i]].role = PaymentRole::invoiceLine;
        found.lines += end - begin;
        ++found.invoices;
    });
    return found;
}

SeriesFound markSeries(Ledger& ledger) {
    const auto key = [](const LedgerPayment& p) {
        return std::tuple(p.vendor, p.amountKey, p.currency);
    };
    const std::vector<Index> indices = sortedPayments(
        ledger, 3, [](const LedgerPayment& p) { return p.day != LedgerPayment::kNoDay; }, key,
        [](const LedgerPayment& p) { return p.day; });
    SeriesFound found;
    std::vector<std::int32_t> days;
    forEachRun(ledger, indices, key, [&](std::size_t begin, std::size_t end) {
        if (end - begin < 3) return;  // no cadence shows in fewer
        days.clear();
        for (std::size_t i = begin; i < end; ++i) days.push_back(ledger.payments[indices[i]].day);
        if (!recurs(days)) return;
        ++found.series;
        found.payments += end - begin;
        for (std::size_t i = begin; i < end; ++i)
            ledger.payments[indices[i]].series = static_cast<std::uint32_t>(found.series);
    });
    return found;
}

}  // namespace tessaline

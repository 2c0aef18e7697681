/*
 * Picks pairs of payments worth judging, passes each to judgeThoroughPair and hands those that get
 * a verdict to a PairKeeper. Two passes share one budget: first payments of one amount and
 * currency, then payments of one vendor and invoice key whose amounts differ, so no pair reaches
 * the rules from both. Payments are handled as indices into the ledger, sorted so that equal keys
 * lie side by side and can be walked as runs. PairKeeper cuts its list as pairs arrive; its take
 * makes the last cut and restores file order.
 */
#include "analysis/thorough/thorough_search.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace tessaline {
namespace {

using Index = std::uint32_t;

// Groups of one amount up to this size compare every pair; larger ones compare the payments of
// each vendor, of similar vendors and of one invoice key.
constexpr std::size_t kDirectGroupSize = 64;
// Payments of one vendor and invoice with different amounts compare every pair up to this many;
// more are lines of an invoice paid in parts, or a reference used for everything.
constexpr std::size_t kMostPaymentsOfOneBill = 16;

// The values are matched to ThoroughFields by position, so their order here has to follow its
// members.
ThoroughFields fieldsOf(const Ledger& ledger, const LedgerPayment& p) {
    return {p.vendor,
            p.placeholderVendor,
            ledger.invoiceKey(p),
            ledger.foldedKey(p),
            p.dayIfAny(),
            p.cents,
            p.amountKey,
            p.currency,
            p.series};
}

class Search {
  public:
    Search(const Ledger& ledger, const ThoroughRules& rules, SearchBudget& budget, PairKeeper& kept)
        : ledger_(ledger), rules_(rules), budget_(budget), kept_(kept) {}

    // Equal amounts go first, so when the budget runs short it is the unequal ones that go
    // without.
    void run() {
        searchEqualAmounts();
        searchUnequalAmounts();
    }

  private:
    const LedgerPayment& payment(Index i) const { return ledger_.payments[i]; }

    // The arguments may come in either order: the swap puts the smaller index first, as FoundPair
    // requires, and the rules see the earlier payment first.
    void compare(Index x, Index y) {
        if (x > y) std::swap(x, y);
        const auto verdict = judgeThoroughPair(fieldsOf(ledger_, payment(x)),
                                               fieldsOf(ledger_, payment(y)), rules_, budget_);
        if (verdict) kept_.add({x, y, *verdict});
    }

    void searchEqualAmounts() {
        // The preselection goes by a hash, which different values can share. The runs below are
        // therefore formed from the values themselves, and one may turn out to hold a single
        // payment.
        std::vector<Index> indices = paymentsSharingKey(
            ledger_, [](const LedgerPayment&) { return true; },
            [](const LedgerPayment& p) { return hashOfFields(p.amountKey, p.currency); }, 2);
        const auto group = [&](Index i) {
            return std::tuple(payment(i).amountKey, payment(i).currency);
        };
        // Vendor comes second so that a group falls into one stretch per vendor, which
        // searchLargeGroup relies on. The index comes last to leave no ties, which keeps the order
        // repeatable.
        std::sort(indices.begin(), indices.end(), [&](Index x, Index y) {
            return std::tuple(group(x), payment(x).vendor, x) <
                   std::tuple(group(y), payment(y).vendor, y);
        });
        forEachRun(indices, 0, indices.size(), group, [&](std::size_t begin, std::size_t end) {
            if (budget_.exhausted() || end - begin < 2) return;
            // Up to 64 payments make at most 64 * 63 / 2 = 2016 pairs. Without a complete vendor
            // join the lists of similar vendors may lack entries, so then a larger group compares
            // every pair too.
            if (end - begin <= kDirectGroupSize || !ledger_.vendors.joinComplete()) {
                for (std::size_t i = begin; i < end && !budget_.exhausted(); ++i)
                    for (std::size_t j = i + 1; j < end; ++j) compare(indices[i], indices[j]);
                return;
            }
            searchLargeGroup(indices, begin, end);
        });
    }

    // A large group of one amount, sorted by vendor, after a complete vendor join: each vendor's
    // payments with each other and with those of similar vendors, then payments of unlike
    // vendors with one specific invoice key.
    void searchLargeGroup(const std::vector<Index>& indices, std::size_t begin, std::size_t end) {
        struct VendorRun {
            VendorId vendor;
            std::size_t begin;
            std::size_t end;
        };
        std::vector<VendorRun> runs;  // in vendor order, as the group is
        const auto vendorOf = [&](Index i) { return payment(i).vendor; };
        forEachRun(indices, begin, end, vendorOf, [&](std::size_t b, std::size_t e) {
            runs.push_back({vendorOf(indices[b]), b, e});
        });
        const auto compareAcross = [&](const VendorRun& x, const VendorRun& y) {
            for (std::size_t i = x.begin; i < x.end && !budget_.exhausted(); ++i)
                for (std::size_t j = y.begin; j < y.end; ++j) compare(indices[i], indices[j]);
        };
        for (const VendorRun& run : runs) {
            for (std::size_t i = run.begin; i < run.end && !budget_.exhausted(); ++i)
                for (std::size_t j = i + 1; j < run.end; ++j) compare(indices[i], indices[j]);
            for (const VendorId similar : ledger_.vendors.similarTo(run.vendor)) {
                if (similar < run.vendor) continue;  // that run compared itself with this one
                // The runs ascend by vendor, so a binary search works. A similar vendor may have
                // no payment in this group: with runs for 3, 7 and 9, a search for 8 stops at 9
                // and the equality test rejects it.
                const auto other = std::lower_bound(
                    runs.begin(), runs.end(), similar,
                    [](const VendorRun& r, VendorId vendor) { return r.vendor < vendor; });
                if (other != runs.end() && other->vendor == similar) compareAcross(run, *other);
            }
        }
        searchOtherVendorRecords(indices, begin, end);
    }

    void searchOtherVendorRecords(const std::vector<Index>& indices, std::size_t begin,
                                  std::size_t end) {
        std::vector<Index> byInvoice;
        for (std::size_t i = begin; i < end; ++i)
            if (isSpecificInvoiceKey(ledger_.foldedKey(payment(indices[i]))))
                byInvoice.push_back(indices[i]);
        const auto folded = [&](Index i) { return payment(i).folded; };
        std::sort(byInvoice.begin(), byInvoice.end(), [&](Index x, Index y) {
            return std::tuple(folded(x), x) < std::tuple(folded(y), y);
        });
        forEachRun(byInvoice, 0, byInvoice.size(), folded, [&](std::size_t b, std::size_t e) {
            for (std::size_t i = b; i < e && !budget_.exhausted(); ++i)
                for (std::size_t j = i + 1; j < e; ++j) {
                    // searchLargeGroup has already compared payments of one vendor and of similar
                    // vendors. PairKeeper does not look for repeats, so comparing them again could
                    // list a pair twice. The binary search needs similarTo to be in ascending
                    // order.
                    const VendorId x = payment(byInvoice[i]).vendor;
                    const VendorId y = payment(byInvoice[j]).vendor;
                    const auto similar = ledger_.vendors.similarTo(x);
                    if (x == y || std::binary_search(similar.begin(), similar.end(), y)) continue;
                    compare(byInvoice[i], byInvoice[j]);
                }
        });
    }

    void searchUnequalAmounts() {
        // Payments without a folded key are left out, since they would otherwise pass as one bill
        // of their vendor.
        std::vector<Index> indices = paymentsSharingKey(
            ledger_, [](const LedgerPayment& p) { return p.folded != kNoText; },
            [](const LedgerPayment& p) { return hashOfFields(p.vendor, p.folded, p.currency); }, 2);
        const auto bill = [&](Index i) {
            return std::tuple(payment(i).vendor, payment(i).folded, payment(i).currency);
        };
        std::sort(indices.begin(), indices.end(), [&](Index x, Index y) {
            return std::tuple(bill(x), x) < std::tuple(bill(y), y);
        });
        forEachRun(indices, 0, indices.size(), bill, [&](std::size_t begin, std::size_t end) {
            // A bill of 16 payments gives at most 120 pairs; one of 17 is skipped whole, not cut
            // short.
            if (end - begin < 2 || end - begin > kMostPaymentsOfOneBill) return;
            for (std::size_t i = begin; i < end && !budget_.exhausted(); ++i)
                for (std::size_t j = i + 1; j < end; ++j)
                    if (payment(indices[i]).amountKey != payment(indices[j]).amountKey)
                        compare(indices[i], indices[j]);
        });
    }

    const Ledger& ledger_;
    const ThoroughRules& rules_;
    SearchBudget& budget_;
    PairKeeper& kept_;
};

}  // namespace

// The tuples compare from the left, larger first. Indices are negated so that the earlier pair
// wins: with grade and amount equal, (3, 9) beats (3, 12) because -9 > -12. The amount is that of
// payment a, even where b has another.
bool PairKeeper::moreValuable(const FoundPair& x, const FoundPair& y) const {
    const auto value = [&](const FoundPair& p) {
        return std::tuple(gradeOf(p.verdict.reason) == Severity::high,
                          std::fabs(ledger_.payments[p.a].amount), -static_cast<long>(p.a),
                          -static_cast<long>(p.b));
    };
    return value(x) > value(y);
}

// Waiting for twice the limit spreads the cost of pruning: with a limit of 1000 it happens at 2000
// pairs, then once per 1000 more. A pair dropped early could not have been kept later, since
// limit_ better ones were already there.
void PairKeeper::add(const FoundPair& pair) {
    pairs_.push_back(pair);
    if (pairs_.size() >= 2 * limit_ && limit_ > 0) prune();
}

void PairKeeper::prune() {
    if (pairs_.size() <= limit_) return;
    // This only divides the list: the limit_ most valuable pairs come first, in no particular
    // order. The rest must be measured and counted before resize removes them.
    std::nth_element(pairs_.begin(), pairs_.begin() + static_cast<std::ptrdiff_t>(limit_),
                     pairs_.end(),
                     [&](const FoundPair& x, const FoundPair& y) { return moreValuable(x, y); });
    for (auto dropped = pairs_.begin() + static_cast<std::ptrdiff_t>(limit_);
         dropped != pairs_.end(); ++dropped)
        largestLeftOut_ = std::max(largestLeftOut_, std::fabs(ledger_.payments[dropped->a].amount));
    leftOut_ += pairs_.size() - limit_;
    pairs_.resize(limit_);
}

// The figures for pairs left out are final only after this call, as its prune may drop more. It
// moves the list out, so call it once, after the last add.
std::vector<FoundPair> PairKeeper::take() {
    prune();
    std::sort(pairs_.begin(), pairs_.end(), [](const FoundPair& x, const FoundPair& y) {
        return std::tuple(x.a, x.b) < std::tuple(y.a, y.b);
    });
    return std::move(pairs_);
}

void searchLedger(const Ledger& ledger, const ThoroughRules& rules, SearchBudget& budget,
                  PairKeeper& kept) {
    Search(ledger, rules, budget, kept).run();
}

}  // namespace tessaline

#include "analysis/duplicates/pair_identity.h"

#include <algorithm>
#include <limits>
#include <string>
#include <tuple>
#include <unordered_set>
#include <vector>

#include "analysis/amount.h"
#include "analysis/duplicates/text_keys.h"

namespace tessaline {
namespace {

// What tells a payment from every other: its content's hash and its place among the payments
// of the same content in file order.
struct PaymentToken {
    std::uint64_t content = 0;
    std::uint64_t place = 0;
    auto operator<=>(const PaymentToken&) const = default;
};

class Fnv1a {
  public:
    void add(std::string_view bytes) {
        for (const char c : bytes) hash_ = (hash_ ^ static_cast<unsigned char>(c)) * kPrime;
    }
    void add(std::uint64_t value) {
        for (int shift = 56; shift >= 0; shift -= 8)
            hash_ = (hash_ ^ ((value >> shift) & 0xFF)) * kPrime;
    }
    // The SplitMix64 finalizer, so that contents differing in a few bits differ in all of them.
    std::uint64_t mixed() const {
        std::uint64_t z = hash_;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
        z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
        return z ^ (z >> 31);
    }

  private:
    static constexpr std::uint64_t kPrime = 0x100000001b3;
    std::uint64_t hash_ = 0xcbf29ce484222325;
};

class ContentReader {
  public:
    explicit ContentReader(const IdSources& sources)
        : table_(sources.table),
          columns_(sources.columns),
          dateOrder_(sources.dateOrder),
          vendors_(sources.vendors) {}

    // Each field after its length, so that no field runs into the next.
    std::uint64_t contentHash(const PaymentKey& payment) {
        PaymentCells cells = payment.cells;
        std::int64_t cents = kNoCents;
        if (payment.cellsKnown) {
            cents = roundedCents(payment.value).value_or(kNoCents);
        } else {
            const auto rowCells = table_.cellSpans(payment.row);
            cells = paymentCellsOf(rowCells, columns_);
            const auto amount =
                parseAmountWithCents(table_.text(cellOf(rowCells, columns_.amount)));
            if (amount) cents = amount->cents;
        }
        Fnv1a hash;
        addText(hash, vendors_.key(payment.vendor));
        addText(hash, std::to_string(cents));
        key_.clear();
        if (columns_.invoice) appendInvoiceKey(table_.text(cells.invoice), key_);
        addText(hash, key_);
        const auto date =
            columns_.date ? parseDate(table_.text(cells.date), dateOrder_) : std::nullopt;
        addText(hash, date ? std::to_string(dayNumber(*date)) : std::string());
        return hash.mixed();
    }

  private:
    static void addText(Fnv1a& hash, std::string_view text) {
        hash.add(static_cast<std::uint64_t>(text.size()));
        hash.add(text);
    }

    const LoadedTable& table_;
    const SearchColumns& columns_;
    DateOrder dateOrder_;
    const VendorCatalog& vendors_;
    std::string key_;  // kept, so that no payment allocates
};

PairId idOf(PaymentToken a, PaymentToken b) {
    if (b < a) std::swap(a, b);
    Fnv1a hash;
    for (const std::uint64_t value : {a.content, a.place, b.content, b.place}) hash.add(value);
    return hash.mixed();
}

// The amount and vendor of a payment: payments of one content share both.
struct AmountAndVendor {
    std::uint64_t amount;
    VendorId vendor;
    bool operator==(const AmountAndVendor&) const = default;
};

struct AmountAndVendorHash {
    std::size_t operator()(const AmountAndVendor& key) const {
        return std::hash<std::uint64_t>()(key.amount * 0x9E3779B97F4A7C15 ^ key.vendor);
    }
};

}  // namespace

void assignPairIds(const IdSources& sources, std::span<const PaymentKey> payments,
                   std::span<ResultPair> pairs) {
    if (pairs.empty()) return;
    // The pairs' payments, each with a token to find.
    constexpr std::uint32_t kNoMember = std::numeric_limits<std::uint32_t>::max();
    std::vector<std::uint32_t> memberOfRow(sources.table.rowCount(), kNoMember);
    std::uint32_t members = 0;
    for (const ResultPair& pair : pairs)
        for (const std::uint32_t row : {pair.rowA, pair.rowB})
            if (memberOfRow[row] == kNoMember) memberOfRow[row] = members++;
    std::vector<PaymentToken> tokens(members);

    // Only payments of a member's amount and vendor can share its content: those, by amount
    // and vendor, in file order.
    std::unordered_set<AmountAndVendor, AmountAndVendorHash> ofMembers;
    for (const PaymentKey& payment : payments)
        if (memberOfRow[payment.row] != kNoMember)
            ofMembers.insert({payment.amount, payment.vendor});
    std::vector<PaymentKey> candidates;
    for (const PaymentKey& payment : payments)
        if (ofMembers.contains({payment.amount, payment.vendor})) candidates.push_back(payment);
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const PaymentKey& x, const PaymentKey& y) {
                         return std::tie(x.amount, x.vendor) < std::tie(y.amount, y.vendor);
                     });

    ContentReader reader(sources);
    std::vector<std::pair<std::uint64_t, std::uint32_t>> run;  // content hash, row
    for (std::size_t begin = 0, end; begin < candidates.size(); begin = end) {
        end = begin + 1;
        while (end < candidates.size() && candidates[end].amount == candidates[begin].amount &&
               candidates[end].vendor == candidates[begin].vendor)
            ++end;
        run.clear();
        for (std::size_t i = begin; i < end; ++i)
            run.emplace_back(reader.contentHash(candidates[i]), candidates[i].row);
        // Copies of one content in file order.
        std::stable_sort(run.begin(), run.end(),
                         [](const auto& x, const auto& y) { return x.first < y.first; });
        std::uint64_t place = 0;
        for (std::size_t i = 0; i < run.size(); ++i) {
            place = i > 0 && run[i - 1].first == run[i].first ? place + 1 : 0;
            if (const std::uint32_t member = memberOfRow[run[i].second]; member != kNoMember)
                tokens[member] = {run[i].first, place};
        }
    }
    for (ResultPair& pair : pairs)
        pair.id = idOf(tokens[memberOfRow[pair.rowA]], tokens[memberOfRow[pair.rowB]]);
}

}  // namespace tessaline

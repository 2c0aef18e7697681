#include "analysis/duplicates/pair_identity.h"

#include <algorithm>
#include <limits>
#include <string>
#include <unordered_set>
#include <vector>

#include "analysis/amount.h"
#include "analysis/duplicates/text_keys.h"
#include "platform/hash/sha256.h"

namespace tessaline {
namespace {

std::uint64_t first64Bits(const Sha256Digest& digest) {
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < 8; ++i) bits = bits << 8 | digest[i];
    return bits;
}

// What tells a payment from every other: a digest of its content and its place among the
// payments of the same content in file order.
struct PaymentToken {
    std::uint64_t content = 0;  // the first 64 bits of the content's SHA-256
    std::uint64_t place = 0;
    auto operator<=>(const PaymentToken&) const = default;
};

class ContentReader {
  public:
    ContentReader(const LoadedTable& table, const SearchColumns& columns, DateOrder dateOrder)
        : table_(table), columns_(columns), dateOrder_(dateOrder) {}

    // The amount in cents as the search reads it; none for a row that is no payment.
    std::optional<std::int64_t> cents(std::size_t row) const {
        const auto amount = parseAmountWithCents(cell(row, columns_.amount));
        if (!amount || amount->cents == kNoCents) return std::nullopt;
        return amount->cents;
    }

    // The payment's content: each field with its length before it, so that no field runs into
    // the next. Valid until the next call.
    std::string_view content(std::size_t row, std::int64_t cents) {
        content_.clear();
        vendorKey_.clear();
        appendVendorKey(cell(row, columns_.vendor), vendorKey_);
        appendText(vendorKey_);
        appendText(std::to_string(cents));
        invoiceKey_.clear();
        if (columns_.invoice) appendInvoiceKey(cell(row, columns_.invoice), invoiceKey_);
        appendText(invoiceKey_);
        const auto date =
            columns_.date ? parseDate(cell(row, columns_.date), dateOrder_) : std::nullopt;
        appendText(date ? std::to_string(dayNumber(*date)) : std::string());
        return content_;
    }

    std::uint64_t contentDigest(std::size_t row, std::int64_t cents) {
        return first64Bits(sha256(content(row, cents)));
    }

  private:
    std::string_view cell(std::size_t row, const std::optional<std::size_t>& column) const {
        return table_.text(cellOf(table_.cellSpans(row), column));
    }

    void appendText(std::string_view text) {
        content_ += std::to_string(text.size());
        content_ += ':';
        content_ += text;
    }

    const LoadedTable& table_;
    const SearchColumns& columns_;
    DateOrder dateOrder_;
    std::string content_, vendorKey_, invoiceKey_;  // kept, so that no payment allocates
};

void appendBigEndian(std::uint64_t value, std::uint8_t* out) {
    for (int i = 0; i < 8; ++i) out[i] = static_cast<std::uint8_t>(value >> (56 - 8 * i));
}

// FNV-1a: a quick hash to sort contents by, never stored.
std::uint64_t quickHash(std::string_view text) {
    std::uint64_t hash = 0xcbf29ce484222325;
    for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3;
    return hash;
}

PairId idOf(PaymentToken a, PaymentToken b) {
    if (b < a) std::swap(a, b);
    std::array<std::uint8_t, 32> bytes;
    appendBigEndian(a.content, bytes.data());
    appendBigEndian(a.place, bytes.data() + 8);
    appendBigEndian(b.content, bytes.data() + 16);
    appendBigEndian(b.place, bytes.data() + 24);
    return first64Bits(
        sha256(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
}

}  // namespace

void assignPairIds(const LoadedTable& table, const SearchColumns& columns, DateOrder dateOrder,
                   std::span<ResultPair> pairs) {
    if (pairs.empty()) return;
    ContentReader reader(table, columns, dateOrder);
    // The rows of the pairs, and the amounts they have: only payments of those amounts can
    // share their content.
    constexpr std::uint32_t kNoMember = std::numeric_limits<std::uint32_t>::max();
    std::vector<std::uint32_t> memberOfRow(table.rowCount(), kNoMember);
    std::vector<PaymentToken> tokens;
    std::unordered_set<std::int64_t> memberCents;
    for (const ResultPair& pair : pairs)
        for (const std::uint32_t row : {pair.rowA, pair.rowB}) {
            if (memberOfRow[row] != kNoMember) continue;
            memberOfRow[row] = static_cast<std::uint32_t>(tokens.size());
            tokens.emplace_back();
            if (const auto cents = reader.cents(row)) memberCents.insert(*cents);
        }

    // Every payment of those amounts, by a quick hash of its content: payments whose hashes
    // differ differ in content, and only those whose hashes are equal are told apart by digest.
    struct Candidate {
        std::int64_t cents;
        std::uint64_t quick;  // of the content
        std::uint32_t row;
        auto operator<=>(const Candidate&) const = default;
    };
    std::vector<Candidate> candidates;
    candidates.reserve(2 * tokens.size());
    for (std::size_t row = 0; row < table.rowCount(); ++row) {
        const auto cents = reader.cents(row);
        if (!cents || !memberCents.contains(*cents)) continue;
        candidates.push_back(
            {*cents, quickHash(reader.content(row, *cents)), static_cast<std::uint32_t>(row)});
    }
    std::sort(candidates.begin(), candidates.end());

    // Each run of equal quick hashes, in file order: one digest a content, and a place a copy.
    std::vector<std::pair<std::uint64_t, std::uint32_t>> run;  // digest, row
    for (std::size_t begin = 0, end; begin < candidates.size(); begin = end) {
        end = begin + 1;
        while (end < candidates.size() && candidates[end].cents == candidates[begin].cents &&
               candidates[end].quick == candidates[begin].quick)
            ++end;
        const bool anyMember =
            std::any_of(candidates.begin() + static_cast<std::ptrdiff_t>(begin),
                        candidates.begin() + static_cast<std::ptrdiff_t>(end),
                        [&](const Candidate& c) { return memberOfRow[c.row] != kNoMember; });
        if (!anyMember) continue;
        run.clear();
        for (std::size_t i = begin; i < end; ++i)
            run.emplace_back(reader.contentDigest(candidates[i].row, candidates[i].cents),
                             candidates[i].row);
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

#include "analysis/duplicates/pair_identity.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "analysis/amount.h"
#include "analysis/duplicates/text_keys.h"
#include "platform/hash/sha256.h"

namespace tessaline {
namespace {

// A payment's content and its place among the payments of the same content: 32 bytes of
// digest and 8 of place, compared as bytes.
using PaymentToken = std::array<std::uint8_t, 40>;

void appendNumber(std::string& out, std::int64_t n) {
    out += std::to_string(n);
    out += ';';
}

void appendText(std::string& out, std::string_view text) {
    appendNumber(out, static_cast<std::int64_t>(text.size()));  // so no text runs into the next
    out += text;
}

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

    Sha256Digest digest(std::size_t row, std::int64_t cents) const {
        std::string content;
        appendText(content, vendorKey(cell(row, columns_.vendor)));
        appendNumber(content, cents);
        appendText(content, columns_.invoice ? invoiceKey(cell(row, columns_.invoice)) : "");
        const auto date =
            columns_.date ? parseDate(cell(row, columns_.date), dateOrder_) : std::nullopt;
        if (date) appendNumber(content, dayNumber(*date));
        return sha256(content);
    }

  private:
    std::string_view cell(std::size_t row, const std::optional<std::size_t>& column) const {
        return table_.text(cellOf(table_.cellSpans(row), column));
    }

    const LoadedTable& table_;
    const SearchColumns& columns_;
    DateOrder dateOrder_;
};

struct DigestHash {
    std::size_t operator()(const Sha256Digest& digest) const {
        std::size_t h;
        std::memcpy(&h, digest.data(), sizeof h);
        return h;
    }
};

PairId idOf(const PaymentToken& a, const PaymentToken& b) {
    const bool aFirst = std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end());
    Sha256 hash;
    for (const PaymentToken* token : {aFirst ? &a : &b, aFirst ? &b : &a})
        hash.add(std::string_view(reinterpret_cast<const char*>(token->data()), token->size()));
    const Sha256Digest digest = hash.digest();
    PairId id = 0;
    for (int i = 0; i < 8; ++i) id = id << 8 | digest[static_cast<std::size_t>(i)];
    return id;
}

}  // namespace

void assignPairIds(const LoadedTable& table, const SearchColumns& columns, DateOrder dateOrder,
                   std::span<ResultPair> pairs) {
    if (pairs.empty()) return;
    const ContentReader reader(table, columns, dateOrder);
    // Only payments of the amounts of reported ones can share their content.
    std::unordered_map<std::uint32_t, PaymentToken> tokens;
    std::unordered_set<std::int64_t> reportedCents;
    for (const ResultPair& pair : pairs)
        for (const std::uint32_t row : {pair.rowA, pair.rowB})
            if (tokens.emplace(row, PaymentToken{}).second)
                if (const auto cents = reader.cents(row)) reportedCents.insert(*cents);

    std::unordered_map<Sha256Digest, std::uint64_t, DigestHash> seen;
    for (std::size_t row = 0; row < table.rowCount(); ++row) {
        const auto cents = reader.cents(row);
        if (!cents || !reportedCents.contains(*cents)) continue;
        const Sha256Digest digest = reader.digest(row, *cents);
        const std::uint64_t place = seen[digest]++;
        const auto token = tokens.find(static_cast<std::uint32_t>(row));
        if (token == tokens.end()) continue;
        std::copy(digest.begin(), digest.end(), token->second.begin());
        for (int i = 0; i < 8; ++i)
            token->second[32 + static_cast<std::size_t>(i)] =
                static_cast<std::uint8_t>(place >> (56 - 8 * i));
    }
    for (ResultPair& pair : pairs) pair.id = idOf(tokens.at(pair.rowA), tokens.at(pair.rowB));
}

}  // namespace tessaline

/*
 * Sorts the rows of a result table by a column and combines that order with a search's matches.
 * The column's name decides how its cells are read into sort keys, the keys are reduced to integer
 * ranks, and the ranks are kept per column so that sorting again, in either direction, does not
 * parse the cells again. Cells that cannot be read get a key without a value and end up last.
 */
#include "session/row_sort.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <numeric>

#include "analysis/amount.h"
#include "core/text/unicode_text.h"
#include "session/lower_case.h"

namespace tessaline {
namespace {

// The names the duplicate search gives its columns with a kind other than text.
constexpr std::pair<std::string_view, ColumnKind> kKindsByName[] = {
    {"Rows", ColumnKind::rowPair},
    {"Amount", ColumnKind::amount},
    {"Dates", ColumnKind::date},
};

// Between the two rows of a "Rows" cell and the two values of an "Invoices" or "Dates" cell.
constexpr std::string_view kRowSeparator = " & ";
constexpr std::string_view kValueSeparator = " / ";

// The rank of a cell without a value: after every other rank.
constexpr std::uint32_t kNoValue = std::numeric_limits<std::uint32_t>::max();

// The whole text must be digits: "12a" stops early, a sign or a space is not accepted, and a
// number too large for 64 bits is an error.
std::optional<std::uint64_t> wholeNumber(std::string_view text) {
    std::uint64_t number = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return number;
}

// The cell's two values around the first " / ", or the whole cell and nothing.
std::pair<std::string_view, std::string_view> splitValues(std::string_view cell) {
    const std::size_t separator = cell.find(kValueSeparator);
    if (separator == std::string_view::npos) return {trimText(cell), {}};
    return {trimText(cell.substr(0, separator)),
            trimText(cell.substr(separator + kValueSeparator.size()))};
}

// Orders by the first date, then the second. If only one of the two can be read it stands for
// both, and the key has no value only when neither can.
SortKey dateKey(std::string_view cell, DateOrder order) {
    const auto dayOf = [order](std::string_view text) -> std::optional<double> {
        const auto date = text.empty() ? std::nullopt : parseDate(text, order);
        if (!date) return std::nullopt;
        return static_cast<double>(dayNumber(*date));
    };
    const auto [firstText, secondText] = splitValues(cell);
    const auto first = dayOf(firstText);
    const auto second = dayOf(secondText);
    if (!first && !second) return {};
    // A single date ties with a pair of that same date.
    return {true, first ? *first : *second, second ? *second : *first, {}};
}

// Both values of every cell go to one detector, so the whole column is read in a single day and
// month order instead of each cell being judged alone.
DateOrder columnDateOrder(const ResultTable& table, std::size_t column) {
    DateOrderDetector detector;
    for (const auto cells : table.rows) {
        if (column >= cells.size()) continue;
        const auto [first, second] = splitValues(cells[column]);
        detector.add(first);
        detector.add(second);
    }
    return detector.order();
}

// Equal keys share a rank and ranks have no gaps: keys 5, none, 3, 5 sort as rows 2, 0, 3, 1 and
// give ranks 1, kNoValue, 0, 1.
std::vector<std::uint32_t> ranksOf(const std::vector<SortKey>& keys) {
    std::vector<std::uint32_t> byKey(keys.size());
    std::iota(byKey.begin(), byKey.end(), 0u);
    std::stable_sort(byKey.begin(), byKey.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return keys[a] < keys[b]; });
    std::vector<std::uint32_t> ranks(keys.size(), kNoValue);
    std::uint32_t rank = 0;
    for (std::size_t i = 0; i < byKey.size(); ++i) {
        const SortKey& key = keys[byKey[i]];
        if (!key.hasValue) break;  // the cells without a value come last and keep kNoValue
        if (i > 0 && key != keys[byKey[i - 1]]) ++rank;
        ranks[byKey[i]] = rank;
    }
    return ranks;
}

}  // namespace

ColumnKind columnKind(std::string_view columnName) {
    for (const auto& [name, kind] : kKindsByName)
        if (name == columnName) return kind;
    return ColumnKind::text;
}

// "2 & 4" gives 2 and 4. Only the first separator splits, so "2 & 4 & 5" leaves "4 & 5" as the
// second number and is refused.
std::optional<RowNumberPair> readRowNumberPair(std::string_view cell) {
    const std::size_t separator = cell.find(kRowSeparator);
    if (separator == std::string_view::npos) return std::nullopt;
    const auto first = wholeNumber(cell.substr(0, separator));
    const auto second = wholeNumber(cell.substr(separator + kRowSeparator.size()));
    if (!first || !second) return std::nullopt;
    return RowNumberPair{*first, *second};
}

// A key with a value is less than one without, which puts the empty ones at the end that ranksOf
// relies on. Text keys have both numbers 0, so their text alone decides.
std::weak_ordering SortKey::operator<=>(const SortKey& other) const {
    if (hasValue != other.hasValue)
        return hasValue ? std::weak_ordering::less : std::weak_ordering::greater;
    // The readers give no NaN, so the numbers are totally ordered.
    if (first != other.first)
        return first < other.first ? std::weak_ordering::less : std::weak_ordering::greater;
    if (second != other.second)
        return second < other.second ? std::weak_ordering::less : std::weak_ordering::greater;
    return text <=> other.text;
}

SortKey sortKey(ColumnKind kind, std::string_view cell, DateOrder dateOrder) {
    switch (kind) {
        case ColumnKind::amount:
            if (const auto amount = parseAmount(cell)) return {true, *amount, 0, {}};
            // An unreadable amount has no value rather than counting as zero, so it does not mix
            // with real amounts.
            return {};
        case ColumnKind::rowPair:
            if (const auto rows = readRowNumberPair(cell))
                return {
                    true, static_cast<double>(rows->first), static_cast<double>(rows->second), {}};
            return {};
        case ColumnKind::date:
            return dateKey(cell, dateOrder);
        case ColumnKind::text:
            break;
    }
    const std::string_view trimmed = trimText(cell);
    if (trimmed.empty()) return {};
    return {true, 0, 0, lowerCaseForSearch(trimmed)};
}

// Gives one key per row, in table order, even for rows too short to have the column; ranks can
// therefore be indexed by row.
std::vector<SortKey> columnSortKeys(const ResultTable& table, std::size_t column) {
    const ColumnKind kind =
        column < table.columns.size() ? columnKind(table.columns[column]) : ColumnKind::text;
    const DateOrder order =
        kind == ColumnKind::date ? columnDateOrder(table, column) : DateOrder::automatic;
    std::vector<SortKey> keys;
    keys.reserve(table.rows.size());
    for (const auto cells : table.rows)
        keys.push_back(column < cells.size() ? sortKey(kind, cells[column], order) : SortKey{});
    return keys;
}

// The ranks are cached by column number alone, so calls sharing a cache must pass the same
// unchanged table. Ranks 1, kNoValue, 0, 1 give rows 2, 0, 3, 1 ascending and 0, 3, 2, 1
// descending.
std::vector<std::size_t> RowOrder::sorted(const ResultTable& table, RowSort sort) {
    auto found = ranks_.find(sort.column);
    if (found == ranks_.end())
        found = ranks_.emplace(sort.column, ranksOf(columnSortKeys(table, sort.column))).first;
    const std::vector<std::uint32_t>& ranks = found->second;
    std::vector<std::size_t> rows(ranks.size());
    std::iota(rows.begin(), rows.end(), std::size_t{0});
    // A stable sort over ascending indices keeps ties in table order in both directions, which
    // reversing the ascending result would not.
    std::stable_sort(rows.begin(), rows.end(), [&](std::size_t a, std::size_t b) {
        const std::uint32_t rankA = ranks[a];
        const std::uint32_t rankB = ranks[b];
        // Settled before the direction is looked at, so cells without a value stay last when
        // descending too. Two of them compare as equal, as a strict ordering requires.
        if (rankA == kNoValue || rankB == kNoValue) return rankB == kNoValue && rankA != kNoValue;
        return sort.descending ? rankA > rankB : rankA < rankB;
    });
    return rows;
}

// Matches 0, 2, 3 in order 3, 1, 0, 2 give 3, 0, 2. Marking the matches first makes this one pass
// over the order, without a search per row.
std::vector<std::size_t> inOrder(std::span<const std::size_t> matching,
                                 std::span<const std::size_t> order, std::size_t rowCount) {
    // As many matches as rows means that every row matched, provided matching holds no duplicates.
    if (matching.size() == rowCount) return {order.begin(), order.end()};
    std::vector<bool> matches(rowCount, false);
    for (const std::size_t row : matching) matches[row] = true;
    std::vector<std::size_t> arranged;
    arranged.reserve(matching.size());
    for (const std::size_t row : order)
        if (matches[row]) arranged.push_back(row);
    return arranged;
}

}  // namespace tessaline

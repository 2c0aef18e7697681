#include "analysis/duplicates/duplicate_result.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <string>

#include "analysis/amount.h"
#include "analysis/duplicates/find_duplicates.h"
#include "analysis/duplicates/result_texts.h"
#include "platform/memory/huge_pages.h"
#include "platform/memory/prefetch.h"

namespace tessaline {
namespace {

// Writes the "Why" cell: the reason, with the day count for pairs matched by date.
void putReason(TableRows::RowWriter& row, PairReason reason, std::int64_t daysApart) {
    switch (reason) {
        case PairReason::sameInvoice:
            row.put("Same vendor, amount and invoice number");
            return;
        case PairReason::nearInvoice:
            row.put("Same vendor and amount, invoice numbers nearly identical");
            return;
        case PairReason::withinDays:
            break;
    }
    // The distance between two days, never negative.
    row.put("Same vendor and amount within ")
        .putNumber(static_cast<std::uint64_t>(daysApart))
        .put(" days");
}

constexpr std::string_view kSummaryPattern =
    "{pairs} pairs look like the same bill paid twice, worth {amount}. Vendor names are matched "
    "loosely (\u201CAtlas Supplies Ltd\u201D = \u201CAtlas Supplies\u201D) and invoice numbers "
    "ignore punctuation. Confirm each pair, then request refunds or credits.";
constexpr std::string_view kPairLimitPattern =
    "The search stopped at {limit} pairs, so this list is incomplete.";
// The same when the search did not look for pairs that could not be kept: it cannot count them.
constexpr std::string_view kKeptSomePairsPattern =
    "The search kept the {limit} most likely pairs and left out the rest, of {amount} or less.";

// The texts of every finding, read once: a scan fills them for each of tens of thousands of pairs.
const TemplatePattern kTitle{kTitlePattern, {"vendor"}};
const TemplatePattern kSameInvoice{kSameInvoicePattern, {"a", "b"}};
const TemplatePattern kNearInvoice{kNearInvoicePattern, {"a", "b"}};
const TemplatePattern kWithinDays{kWithinDaysPattern, {"days", "a", "b"}};

const TemplatePattern& detailPattern(PairReason reason) {
    switch (reason) {
        case PairReason::sameInvoice:
            return kSameInvoice;
        case PairReason::nearInvoice:
            return kNearInvoice;
        case PairReason::withinDays:
            break;
    }
    return kWithinDays;
}

constexpr std::array<std::string_view, 6> kPairColumns{"Rows",  "Vendor", "Invoices",
                                                       "Dates", "Amount", "Why"};
// Far enough ahead for a row's texts to arrive before it is written, near enough for them to
// stay in the cache until then.
constexpr std::size_t kPairsFetchedAhead = 16;
// Room in a table row for the texts besides the cells it copies: row numbers, separators, the
// amount and the reason (at most 57 bytes for a day count of 19 digits).
constexpr std::size_t kFixedRowBytes = 112;
// Room kept in a finding for the texts besides its vendor: the title's and the longest
// detail's patterns, row numbers and a day count of up to seven digits and an amount of up to
// 24 characters. Longer ones only make the text grow.
constexpr std::size_t kFixedFindingBytes = 160;

std::size_t bytesOf(CellSpan cell) { return cell.end - cell.begin; }

FilledTemplate summaryText(std::size_t pairCount, double amountAtRisk, std::size_t paymentCount) {
    if (pairCount == 0)
        return fillTemplate(kNothingFoundPattern, {{"payments", std::to_string(paymentCount)}});
    return fillTemplate(kSummaryPattern, {{"pairs", std::to_string(pairCount)},
                                          {"amount", formatAmount(amountAtRisk)}});
}

}  // namespace

DuplicateResultBuilder::DuplicateResultBuilder(const LoadedTable& table, ShownColumns columns)
    : table_(table), columns_(columns) {}

void DuplicateResultBuilder::addPair(std::size_t rowA, std::size_t rowB, const PairCells& cells,
                                     double amountA, PairVerdict verdict) {
    reported_.push_back({static_cast<std::uint32_t>(rowA), static_cast<std::uint32_t>(rowB), cells,
                         amountA, static_cast<std::int32_t>(verdict.daysApart), verdict.reason});
    reportedTextBytes_ += 2 * bytesOf(cells.vendor) + bytesOf(cells.invoiceA) +
                          bytesOf(cells.invoiceB) + bytesOf(cells.dateA) + bytesOf(cells.dateB);
    amountAtRisk_ += std::fabs(amountA);
    if (gradeOf(verdict.reason) == Severity::high) ++highCount_;
    if (keepingMostValuable_ && reported_.size() >= kPairsHeldAtOnce) keepBest();
}

void DuplicateResultBuilder::keepBest() {
    if (reported_.size() <= kMaxReportedPairs) return;
    // The first added win a tie.
    const auto worthOf = [](const ReportedPair& pair) {
        return Worth{gradeOf(pair.reason) == Severity::high, std::fabs(pair.amountA)};
    };
    std::vector<Worth> worths;
    worths.reserve(reported_.size());
    for (const ReportedPair& pair : reported_) worths.push_back(worthOf(pair));
    const auto cut = worths.begin() + static_cast<std::ptrdiff_t>(kMaxReportedPairs - 1);
    std::nth_element(worths.begin(), cut, worths.end(), std::greater<>());
    const Worth least = *cut;  // the least a kept pair is worth
    std::size_t tiesKept = kMaxReportedPairs - static_cast<std::size_t>(std::count_if(
                                                   worths.begin(), worths.end(),
                                                   [&](const Worth& w) { return w > least; }));
    std::size_t kept = 0;
    for (const ReportedPair& pair : reported_) {
        const Worth worth = worthOf(pair);
        const bool keep = worth > least || (worth == least && tiesKept > 0);
        if (worth == least && keep) --tiesKept;
        if (keep) {
            reported_[kept++] = pair;
        } else {
            ++droppedPairs_;
            largestDroppedAmount_ = std::max(largestDroppedAmount_, worth.amount);
        }
    }
    reported_.resize(kept);
    dropped_ = true;
    leastKept_ = least;
    recount();
}

void DuplicateResultBuilder::noteLeftOutUncounted(double amount) {
    leftOutUncounted_ = true;
    largestDroppedAmount_ = std::max(largestDroppedAmount_, std::fabs(amount));
}

// The sums over the pairs kept, added pair by pair in order as addPair adds them.
void DuplicateResultBuilder::recount() {
    reportedTextBytes_ = 0;
    amountAtRisk_ = 0;
    highCount_ = 0;
    for (const ReportedPair& pair : reported_) {
        const PairCells& cells = pair.cells;
        reportedTextBytes_ += 2 * bytesOf(cells.vendor) + bytesOf(cells.invoiceA) +
                              bytesOf(cells.invoiceB) + bytesOf(cells.dateA) + bytesOf(cells.dateB);
        amountAtRisk_ += std::fabs(pair.amountA);
        if (gradeOf(pair.reason) == Severity::high) ++highCount_;
    }
}

// Rows, vendor, invoices, dates, amount, why.
void DuplicateResultBuilder::addTableRow(const ReportedPair& pair, TableRows& rows) const {
    const PairCells& cells = pair.cells;
    TableRows::RowWriter row(rows, kFixedRowBytes + bytesOf(cells.vendor) +
                                       bytesOf(cells.invoiceA) + bytesOf(cells.invoiceB) +
                                       bytesOf(cells.dateA) + bytesOf(cells.dateB));
    row.putNumber(table_.row(pair.rowA).rowNumber())
        .put(" & ")
        .putNumber(table_.row(pair.rowB).rowNumber())
        .endCell();
    row.put(table_.text(cells.vendor)).endCell();
    if (columns_.invoiceSet)
        row.put(table_.text(cells.invoiceA)).put(" / ").put(table_.text(cells.invoiceB));
    row.endCell();
    if (columns_.dateSet)
        row.put(table_.text(cells.dateA)).put(" / ").put(table_.text(cells.dateB));
    row.endCell();
    row.put(formatAmount(pair.amountA)).endCell();
    putReason(row, pair.reason, pair.daysApart);
    row.endCell().end();
}

void DuplicateResultBuilder::addFinding(const ReportedPair& pair, FindingList& findings) const {
    const std::string rowA = std::to_string(table_.row(pair.rowA).rowNumber());
    const std::string rowB = std::to_string(table_.row(pair.rowB).rowNumber());
    const std::string days =
        pair.reason == PairReason::withinDays ? std::to_string(pair.daysApart) : std::string();
    const std::array<std::string_view, 1> titleValues{table_.text(pair.cells.vendor)};
    // In the order of the detail pattern's names: the day count only where it has one.
    const std::array<std::string_view, 3> detailValues =
        pair.reason == PairReason::withinDays ? std::array<std::string_view, 3>{days, rowA, rowB}
                                              : std::array<std::string_view, 3>{rowA, rowB, {}};
    findings.add(gradeOf(pair.reason), {kTitle, titleValues},
                 {detailPattern(pair.reason), detailValues}, formatAmount(pair.amountA));
}

bool DuplicateResultBuilder::appendUnlessFull(const DuplicateResultBuilder& later,
                                              std::span<const PairRange> order) {
    const std::size_t pairs = reported_.size() + later.reported_.size();
    const std::size_t textBytes = reportedTextBytes_ + later.reportedTextBytes_;
    if (pairs >= kPairsHeldAtOnce || textBytes >= kMaxReportedTextBytes) return false;
    const std::size_t firstAdded = reported_.size();
    reported_.reserve(pairs);
    for (const PairRange range : order) {
        const auto begin = later.reported_.begin() + static_cast<std::ptrdiff_t>(range.begin);
        reported_.insert(reported_.end(), begin,
                         begin + static_cast<std::ptrdiff_t>(range.end - range.begin));
    }
    reportedTextBytes_ = textBytes;
    highCount_ += later.highCount_;
    // Summed pair by pair in order, as adding them one by one would, to the last bit.
    for (std::size_t pair = firstAdded; pair < reported_.size(); ++pair)
        amountAtRisk_ += std::fabs(reported_[pair].amountA);
    return true;
}

// The search stopped for its text bound, or its budget; else it left pairs out past the pair
// bound, counted or not.
FilledTemplate DuplicateResultBuilder::incompleteNotice(bool searchCutShort) const {
    if (full())
        return fillTemplate(kPairLimitPattern, {{"limit", std::to_string(reported_.size())}});
    if (searchCutShort) return fillTemplate(kSearchCutShortPattern, {});
    if (leftOutUncounted_)
        return fillTemplate(kKeptSomePairsPattern,
                            {{"limit", std::to_string(reported_.size())},
                             {"amount", formatAmount(largestDroppedAmount_)}});
    if (droppedPairs_ > 0)
        return fillTemplate(kKeptPairsPattern, {{"limit", std::to_string(reported_.size())},
                                                {"left", std::to_string(droppedPairs_)},
                                                {"amount", formatAmount(largestDroppedAmount_)}});
    return {};
}

AnalysisResult DuplicateResultBuilder::summary(std::size_t paymentCount,
                                               bool searchCutShort) const {
    AnalysisResult result;
    const std::size_t pairCount = reported_.size();
    result.metrics = {
        {"Payments checked", std::to_string(paymentCount), Tone::neutral},
        {"Possible duplicates", std::to_string(pairCount), pairCount > 0 ? Tone::bad : Tone::good},
        {"Amount at risk", formatAmount(amountAtRisk_), amountAtRisk_ > 0 ? Tone::bad : Tone::good},
        {"Likely (high)", std::to_string(highCount_), Tone::neutral},
    };
    setSummary(result, summaryText(pairCount, amountAtRisk_, paymentCount),
               incompleteNotice(searchCutShort));
    return result;
}

// The pairs' cells lie anywhere in the file: their texts are fetched a few pairs ahead of
// writing them, so that the memory system brings many at once rather than one by one.
void DuplicateResultBuilder::writeTable(ResultTable& table) const {
    const std::size_t pairCount = reported_.size();
    table.title = "Possible duplicate payments";
    table.columns.assign(kPairColumns.begin(), kPairColumns.end());
    table.rows.reserve(pairCount, pairCount * kPairColumns.size(),
                       reportedTextBytes_ + pairCount * kFixedRowBytes);
    reserveLarge(table.rowSeverities, pairCount);
    for (std::size_t pair = 0; pair < pairCount; ++pair) {
        if (pair + kPairsFetchedAhead < pairCount) {
            const PairCells& ahead = reported_[pair + kPairsFetchedAhead].cells;
            for (const CellSpan cell :
                 {ahead.vendor, ahead.invoiceA, ahead.invoiceB, ahead.dateA, ahead.dateB})
                prefetchForRead(table_.text(cell).data());
        }
        addTableRow(reported_[pair], table.rows);
        table.rowSeverities.push_back(gradeOf(reported_[pair].reason));
    }
}

void DuplicateResultBuilder::writePairs(std::vector<ResultPair>& pairs) const {
    pairs.reserve(reported_.size());
    for (const ReportedPair& pair : reported_)
        pairs.push_back({pair.rowA, pair.rowB, ruleCode(pair.reason)});
}

// A pair is high or medium, so the high ones are written as they come and the others noted for
// after, rather than going over all pairs once for each grade.
void DuplicateResultBuilder::writeFindings(FindingList& findings) const {
    const std::size_t pairCount = reported_.size();
    findings.reserve(pairCount, reportedTextBytes_ + pairCount * kFixedFindingBytes);
    LargeVector<std::uint32_t> medium;
    medium.reserve(pairCount - highCount_);
    for (std::size_t pair = 0; pair < pairCount; ++pair) {
        if (pair + kPairsFetchedAhead < pairCount)
            prefetchForRead(table_.text(reported_[pair + kPairsFetchedAhead].cells.vendor).data());
        if (gradeOf(reported_[pair].reason) == Severity::high) {
            addFinding(reported_[pair], findings);
        } else {
            medium.push_back(static_cast<std::uint32_t>(pair));
        }
    }
    for (std::size_t m = 0; m < medium.size(); ++m) {
        if (m + kPairsFetchedAhead < medium.size())
            prefetchForRead(
                table_.text(reported_[medium[m + kPairsFetchedAhead]].cells.vendor).data());
        addFinding(reported_[medium[m]], findings);
    }
}

}  // namespace tessaline

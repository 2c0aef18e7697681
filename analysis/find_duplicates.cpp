#include "analysis/find_duplicates.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "analysis/amount.h"
#include "analysis/column_mapping.h"
#include "analysis/dates.h"
#include "analysis/duplicate_result.h"
#include "analysis/first_seen_ids.h"
#include "analysis/search_budget.h"
#include "analysis/similarity.h"
#include "analysis/text_keys.h"
#include "analysis/vendor_catalog.h"
#include "core/concurrency/alongside.h"
#include "core/memory/huge_pages.h"

namespace tessaline {
namespace {

// Invoice numbers at least this similar are nearly identical.
constexpr double kNearInvoiceSimilarity = 0.8;
// Groups up to this size compare every pair directly; larger ones go by vendor.
constexpr std::size_t kDirectGroupSize = 64;
// The steps a compared pair of payments costs besides its distance cells: reading the fields
// and comparing them.
constexpr std::uint64_t kStepsPerComparison = 16;
// Below this many rows the passes that could run at once run one after the other: a worker
// thread takes some 50 microseconds to start, about what reading ten thousand dates takes.
constexpr std::size_t kRowsWorthAWorker = 16384;

struct Columns {
    std::optional<std::size_t> vendor, amount, invoice, date;
    bool invoiceSet = false;
    bool dateSet = false;
};

std::int64_t dayLimitOf(const OptionValues& values) {
    const double days = daysOption(values);
    if (!std::isfinite(days)) throw std::domain_error("Days apart is not a finite number.");
    const double whole = std::trunc(days);
    constexpr double kLimit = 9223372036854775807.0;  // 2^63, the first value past int64
    if (whole >= kLimit) return std::numeric_limits<std::int64_t>::max();
    if (whole <= -kLimit) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(whole);
}

// Before vendors are identified: a payment whose amount group has others, and one whose
// amount occurs once, which can pair with nothing.
constexpr VendorId kVendorWanted = std::numeric_limits<VendorId>::max();
constexpr VendorId kVendorNotNeeded = kVendorWanted - 1;

// One usable payment: a row with a readable amount of at least one cent.
struct Record {
    std::size_t rowIndex;
    double amount;
    VendorId vendor;  // kVendorNotNeeded for a payment whose amount occurs once
    std::uint32_t group;
};

// Collects the payments and groups them by amount, in order of first occurrence.
class PaymentSet {
public:
    // Three passes over the rows rather than one: each keeps to a few arrays, and the loads of
    // one pass overlap, where a single pass waited on the amount texts, the table of amounts
    // and the table of vendor cells in turn (measured twice as slow).
    PaymentSet(const LoadedTable& table, const Columns& columns) : table_(table), columns_(columns) {
        LargeVector<std::optional<std::int64_t>> cents = readAmounts();
        groupByAmount(cents);
        sortIntoGroups();
        identifyVendors();
        listMemberVendors();
    }

    const LargeVector<Record>& records() const { return records_; }
    VendorCatalog& vendors() { return vendors_; }
    std::size_t groupCount() const { return groupStarts_.size() - 1; }
    // The first group of the search's second half: the groups before it hold half its work or
    // a little more. A group's work is counted as its members, which are read, and its pairs
    // of members with the same vendor, which are compared.
    std::size_t middleGroup() const {
        std::vector<std::uint64_t> workThrough(groupCount());
        std::vector<std::uint32_t> seen(vendors_.size());  // members of each vendor in the group
        std::uint64_t work = 0;
        for (std::size_t g = 0; g < groupCount(); ++g) {
            const auto vendors = groupVendors(g);
            if (vendors.size() >= 2) {
                work += vendors.size();
                for (const VendorId vendor : vendors) work += seen[vendor]++;
                for (const VendorId vendor : vendors) seen[vendor] = 0;
            }
            workThrough[g] = work;
        }
        // One past the group in which the work passes its half.
        const auto half = std::lower_bound(workThrough.begin(), workThrough.end(), (work + 1) / 2);
        return half == workThrough.end() ? groupCount() : static_cast<std::size_t>(half - workThrough.begin()) + 1;
    }
    // Record indices of one group, in record order.
    std::span<const std::uint32_t> group(std::size_t g) const {
        return std::span<const std::uint32_t>(members_).subspan(groupStarts_[g], groupStarts_[g + 1] - groupStarts_[g]);
    }
    // The vendors of the same records, for groups of two or more.
    std::span<const VendorId> groupVendors(std::size_t g) const {
        return std::span<const VendorId>(memberVendors_)
            .subspan(groupStarts_[g], groupStarts_[g + 1] - groupStarts_[g]);
    }

private:
    // The payments of some rows and their whole cents (none for amounts too large for them).
    struct AmountsRead {
        LargeVector<Record> records;
        LargeVector<std::optional<std::int64_t>> cents;
    };

    // Keeps the rows with a readable amount of at least one cent; gives their whole cents. The
    // two halves of a large table are read at once.
    LargeVector<std::optional<std::int64_t>> readAmounts() {
        const std::size_t rows = table_.rowCount();
        const std::size_t middle = rows / 2;
        AmountsRead first;
        AmountsRead second;
        first.records.reserve(rows);  // room for the second half too
        first.cents.reserve(rows);
        runAlongsideIf(
            rows >= kRowsWorthAWorker, [&] { readRows(middle, rows, second); }, [&] { readRows(0, middle, first); });
        records_ = std::move(first.records);
        records_.insert(records_.end(), second.records.begin(), second.records.end());
        first.cents.insert(first.cents.end(), second.cents.begin(), second.cents.end());
        return std::move(first.cents);
    }

    void readRows(std::size_t beginRow, std::size_t endRow, AmountsRead& read) const {
        read.records.reserve(endRow - beginRow);
        read.cents.reserve(endRow - beginRow);
        for (std::size_t i = beginRow; i < endRow; ++i) {
            const auto amount = parseAmount(table_.row(i).cell(columns_.amount));
            if (!amount) continue;
            const auto cents = roundedCents(*amount);
            if (cents == 0) continue;  // zero, or rounds to "0.00": not a payment
            read.records.push_back({i, *amount, kVendorNotNeeded, 0});
            read.cents.push_back(cents);
        }
    }

    void groupByAmount(const LargeVector<std::optional<std::int64_t>>& centsOfRecords) {
        // Room for an amount per payment, so that the table never grows: in large ledgers
        // most amounts are distinct (121,000 of 200,000 in the benchmark's).
        FirstSeenIds<std::int64_t, IntegerKeyHash> centsIds(records_.size());
        std::vector<std::uint32_t> groupOfCentsId;
        std::unordered_map<std::string, std::uint32_t> textGroups;  // amounts too large for cents
        for (std::size_t r = 0; r < records_.size(); ++r) {
            if (const auto cents = centsOfRecords[r]) {
                const auto [id, added] = centsIds.idOf(*cents);
                if (added) groupOfCentsId.push_back(nextGroup_++);
                records_[r].group = groupOfCentsId[id];
            } else {
                const auto [entry, added] = textGroups.try_emplace(fixedTwoDecimals(records_[r].amount), nextGroup_);
                if (added) ++nextGroup_;
                records_[r].group = entry->second;
            }
        }
    }

    using CellIds = FirstSeenIds<std::string, TextKeyHash>;

    // Only payments that share their amount with another can pair, so only they need their
    // vendor: in large ledgers, some 40 % of amounts occur once. Taken in file order, which
    // reads the vendor cells one after the other; the two halves of a large table at once.
    void identifyVendors() {
        markRecordsThatCanPair();
        const std::size_t middle = records_.size() / 2;
        // Copies of the distinct cells: compared in place, the first cell of each vendor would
        // be fetched from anywhere in the file for every later row of that vendor.
        CellIds firstCells;
        CellIds secondCells;
        runAlongsideIf(
            records_.size() >= kRowsWorthAWorker, [&] { numberCells(middle, records_.size(), secondCells); },
            [&] { numberCells(0, middle, firstCells); });
        // The second half's cells take the numbers of the whole file: the first half's cells
        // keep theirs, and cells new in the second half follow in order of first sight.
        std::vector<std::uint32_t> wholeNumberOfSecond(secondCells.size());
        for (std::uint32_t id = 0; id < secondCells.size(); ++id)
            wholeNumberOfSecond[id] = firstCells.idOf(secondCells.key(id)).first;
        std::vector<VendorId> vendorOfCell(firstCells.size());
        for (std::uint32_t id = 0; id < firstCells.size(); ++id)
            vendorOfCell[id] = vendors_.idOf(vendorKey(firstCells.key(id)));
        for (std::size_t r = 0; r < records_.size(); ++r) {
            VendorId& vendor = records_[r].vendor;
            if (vendor == kVendorNotNeeded) continue;
            vendor = vendorOfCell[r < middle ? vendor : wholeNumberOfSecond[vendor]];
        }
    }

    // Gives each wanted record of [begin, end) the number of its vendor cell among the cells.
    void numberCells(std::size_t begin, std::size_t end, CellIds& cells) {
        for (std::size_t r = begin; r < end; ++r) {
            Record& record = records_[r];
            if (record.vendor != kVendorWanted) continue;
            record.vendor = cells.idOf(table_.row(record.rowIndex).cell(columns_.vendor)).first;
        }
    }

    // Group by group, where a record's group would be looked up in no order.
    void markRecordsThatCanPair() {
        for (std::size_t g = 0; g < groupCount(); ++g) {
            const auto members = group(g);
            if (members.size() < 2) continue;
            for (const std::uint32_t r : members) records_[r].vendor = kVendorWanted;
        }
    }

    // One pass that fetches the records in no order, each independent of the others, so that
    // many are fetched at once; the search then reads each group's vendors side by side.
    void listMemberVendors() {
        memberVendors_.resize(members_.size());
        for (std::size_t m = 0; m < members_.size(); ++m) memberVendors_[m] = records_[members_[m]].vendor;
    }

    // A stable counting sort of the records by group keeps file order within each group.
    void sortIntoGroups() {
        groupStarts_.assign(nextGroup_ + 1, 0);
        for (const Record& record : records_) ++groupStarts_[record.group + 1];
        for (std::size_t g = 0; g < nextGroup_; ++g) groupStarts_[g + 1] += groupStarts_[g];
        members_.resize(records_.size());
        LargeVector<std::uint32_t> next(groupStarts_.begin(), groupStarts_.end() - 1);
        for (std::uint32_t r = 0; r < records_.size(); ++r) members_[next[records_[r].group]++] = r;
    }

    const LoadedTable& table_;
    const Columns& columns_;
    LargeVector<Record> records_;
    VendorCatalog vendors_;
    std::uint32_t nextGroup_ = 0;
    LargeVector<std::uint32_t> groupStarts_;
    LargeVector<std::uint32_t> members_;
    LargeVector<VendorId> memberVendors_;
};

// The invoice keys and dates of the members of one amount group, read only for the members
// that take part in a comparison. Indexed by a member's slot in the group, so that a group's
// comparisons read a few small arrays rather than entries spread over one per payment.
class GroupFields {
public:
    GroupFields(const LoadedTable& table, const Columns& columns, DateOrder order)
        : table_(table), columns_(columns), order_(order) {}

    // Forgets the fields of the previous group; makes room for this one's.
    void startGroup(std::size_t memberCount) {
        invoiceText_.clear();
        invoices_.resize(memberCount);
        invoiceLetters_.resize(memberCount);
        days_.assign(memberCount, kNotLoaded);
    }

    // Reads the fields of the record in this slot unless done before. Loading may move the
    // invoice texts, so load both members of a pair before taking either's key.
    void load(std::size_t rowIndex, std::uint32_t slot) {
        if (days_[slot] != kNotLoaded) return;
        const TableRow row = table_.row(rowIndex);
        store(slot, row.cell(columns_.invoice), row.cell(columns_.date));
    }

    struct Wanted {
        std::size_t rowIndex;
        std::uint32_t slot;
    };
    // The same for many slots. Their rows lie anywhere in the file, and loading them one by one
    // waits for each row's cells and then for their texts in turn; finding all the cells
    // first, then fetching all the texts ahead, lets the memory system bring many at once.
    void loadAll(std::span<const Wanted> wanted) {
        cells_.clear();
        for (const Wanted& w : wanted) {
            if (days_[w.slot] != kNotLoaded) continue;
            const TableRow row = table_.row(w.rowIndex);
            cells_.push_back({row.cell(columns_.invoice), row.cell(columns_.date), w.slot});
        }
        for (const SlotCells& cells : cells_) {
            __builtin_prefetch(cells.invoice.data());
            __builtin_prefetch(cells.date.data());
        }
        for (const SlotCells& cells : cells_) store(cells.slot, cells.invoice, cells.date);
    }

    // The invoice key of a loaded slot; "" when the invoice column is unset.
    std::string_view invoiceKey(std::uint32_t slot) const {
        const CellSpan span = invoices_[slot];
        return std::string_view(invoiceText_).substr(span.begin, span.end - span.begin);
    }
    // How often each letter and digit occurs in the invoice key of a loaded slot.
    const LetterCounts& invoiceLetters(std::uint32_t slot) const { return invoiceLetters_[slot]; }
    // Days since 1970-01-01 of a loaded slot, or none when the date column is unset or the
    // cell unreadable.
    std::optional<std::int64_t> day(std::uint32_t slot) const {
        return days_[slot] == kNoDate ? std::nullopt : std::optional<std::int64_t>(days_[slot]);
    }

private:
    // Day numbers of years 1000 to 9999 fit 32 bits; these two lie outside them.
    static constexpr std::int32_t kNotLoaded = std::numeric_limits<std::int32_t>::min();
    static constexpr std::int32_t kNoDate = kNotLoaded + 1;

    struct SlotCells {
        std::string_view invoice;
        std::string_view date;
        std::uint32_t slot;
    };

    void store(std::uint32_t slot, std::string_view invoiceCell, std::string_view dateCell) {
        if (columns_.invoiceSet) {
            const auto begin = static_cast<std::uint32_t>(invoiceText_.size());
            appendInvoiceKey(invoiceCell, invoiceText_);
            invoices_[slot] = {begin, static_cast<std::uint32_t>(invoiceText_.size())};
            invoiceLetters_[slot] = letterCounts(invoiceKey(slot));
        }
        days_[slot] = kNoDate;
        if (columns_.dateSet) {
            if (const auto date = parseDate(dateCell, order_)) days_[slot] = static_cast<std::int32_t>(dayNumber(*date));
        }
    }

    const LoadedTable& table_;
    const Columns& columns_;
    DateOrder order_;
    std::string invoiceText_;
    LargeVector<CellSpan> invoices_;
    LargeVector<LetterCounts> invoiceLetters_;
    LargeVector<std::int32_t> days_;
    std::vector<SlotCells> cells_;  // of one loadAll
};

// Whether one invoice key holds the other: only the longer can hold the shorter, and keys of
// equal length only when equal (the common case: one vendor's numbers tend to have one length).
bool eitherHoldsTheOther(std::string_view a, std::string_view b) {
    if (a.size() == b.size()) return a == b;
    if (a.size() < b.size()) std::swap(a, b);
    return a.find(b) != std::string_view::npos;
}

class PairSearch {
public:
    PairSearch(PaymentSet& payments, GroupFields& fields, std::int64_t dayLimit, SearchBudget& budget,
               DuplicateResultBuilder& out)
        : payments_(payments), fields_(fields), dayLimit_(dayLimit), budget_(budget), out_(out) {}

    // Searches the groups from first up to end.
    void run(std::size_t first, std::size_t end) {
        for (std::size_t g = first; g < end && !stopped(); ++g) {
            const auto members = payments_.group(g);
            if (members.size() < 2) continue;
            if (members.size() <= kDirectGroupSize) {
                searchDirect(members, payments_.groupVendors(g));
            } else {
                searchByVendor(members, payments_.groupVendors(g));
            }
        }
    }

private:
    // A record being compared, with its slot in the group's fields.
    struct Member {
        std::uint32_t record;
        std::uint32_t slot;
    };

    bool stopped() const { return budget_.exhausted() || out_.full(); }

    // Every pair of the group in turn; after a complete join, vendors that differ are asked
    // about only when both have similar vendors at all.
    void searchDirect(std::span<const std::uint32_t> members, std::span<const VendorId> memberVendors) {
        VendorCatalog& vendors = payments_.vendors();
        fields_.startGroup(members.size());
        const bool joinComplete = vendors.joinComplete();
        for (std::uint32_t i = 0; i < members.size() && !stopped(); ++i) {
            const VendorId vendorA = memberVendors[i];
            const bool mayHaveSimilar = !joinComplete || vendors.hasSimilar(vendorA);
            for (std::uint32_t j = i + 1; j < members.size() && !stopped(); ++j) {
                const VendorId vendorB = memberVendors[j];
                if (vendorA != vendorB) {
                    if (!mayHaveSimilar) continue;
                    const auto same = vendors.sameVendor(vendorA, vendorB, budget_);
                    if (!same || !*same) continue;
                }
                compare({members[i], i}, {members[j], j});
            }
        }
    }

    // A member of a large group with its vendor, so that sorting and searching by vendor need
    // not fetch the records.
    struct ByVendor {
        VendorId vendor;
        std::uint32_t record;
        auto operator<=>(const ByVendor&) const = default;
    };

    // Large groups: sort the members by vendor so that each record meets only the later
    // records of its own vendor and of similar vendors, still in file order. A member's slot is
    // its place in that order.
    void searchByVendor(std::span<const std::uint32_t> members, std::span<const VendorId> memberVendors) {
        // Without the complete join, similar vendors are found only by asking pair by pair.
        if (!payments_.vendors().joinComplete()) return searchDirect(members, memberVendors);
        const auto& records = payments_.records();
        fields_.startGroup(members.size());
        // Sorted by vendor, then by record: each vendor's run is in file order.
        std::vector<ByVendor> byVendor;
        byVendor.reserve(members.size());
        for (std::size_t m = 0; m < members.size(); ++m) byVendor.push_back({memberVendors[m], members[m]});
        std::sort(byVendor.begin(), byVendor.end());
        // Where each member stands in byVendor, and where its vendor's run ends.
        if (positionOf_.empty()) positionOf_.resize(records.size());
        std::vector<std::uint32_t> runEnds(byVendor.size());
        for (std::size_t p = byVendor.size(); p-- > 0;) {
            positionOf_[byVendor[p].record] = static_cast<std::uint32_t>(p);
            const bool lastOfRun = p + 1 == byVendor.size() || byVendor[p + 1].vendor != byVendor[p].vendor;
            runEnds[p] = lastOfRun ? static_cast<std::uint32_t>(p + 1) : runEnds[p + 1];
        }
        loadComparedMembers(byVendor, runEnds);
        std::vector<Member> candidates;
        for (const std::uint32_t a : members) {
            if (stopped()) return;
            const Member memberA{a, positionOf_[a]};
            const VendorId vendor = byVendor[memberA.slot].vendor;
            if (!payments_.vendors().hasSimilar(vendor)) {
                for (std::uint32_t q = memberA.slot + 1; q < runEnds[memberA.slot] && !stopped(); ++q)
                    compare(memberA, {byVendor[q].record, q});
                continue;
            }
            candidates.clear();
            for (std::uint32_t q = memberA.slot + 1; q < runEnds[memberA.slot]; ++q)
                candidates.push_back({byVendor[q].record, q});
            for (const VendorId other : payments_.vendors().similarTo(vendor)) {
                const auto begin = std::lower_bound(byVendor.begin(), byVendor.end(), ByVendor{other, a + 1});
                for (auto b = begin; b != byVendor.end() && b->vendor == other; ++b)
                    candidates.push_back({b->record, static_cast<std::uint32_t>(b - byVendor.begin())});
            }
            std::sort(candidates.begin(), candidates.end(),
                      [](const Member& x, const Member& y) { return x.record < y.record; });
            for (const Member& b : candidates) {
                if (stopped()) return;
                compare(memberA, b);
            }
        }
    }

    // Loads at once the fields of every member that some comparison will read: those that share
    // their vendor with another member, or whose vendor has similar vendors.
    void loadComparedMembers(const std::vector<ByVendor>& byVendor, const std::vector<std::uint32_t>& runEnds) {
        const auto& records = payments_.records();
        wanted_.clear();
        for (std::uint32_t p = 0; p < byVendor.size(); p = runEnds[p]) {
            if (runEnds[p] - p < 2 && !payments_.vendors().hasSimilar(byVendor[p].vendor)) continue;
            for (std::uint32_t q = p; q < runEnds[p]; ++q) wanted_.push_back({records[byVendor[q].record].rowIndex, q});
        }
        fields_.loadAll(wanted_);
    }

    // One invoice key holds the other, or they are at least 80 % similar; none when the budget
    // does not cover the comparison.
    std::optional<bool> nearlyIdentical(std::uint32_t slotA, std::uint32_t slotB) {
        const std::string_view a = fields_.invoiceKey(slotA);
        const std::string_view b = fields_.invoiceKey(slotB);
        if (eitherHoldsTheOther(a, b)) return true;
        return keysAtLeastSimilar({a, fields_.invoiceLetters(slotA)}, {b, fields_.invoiceLetters(slotB)},
                                  kNearInvoiceSimilarity, budget_);
    }

    void report(std::uint32_t a, std::uint32_t b, PairReason reason, std::int64_t daysApart) {
        const auto& records = payments_.records();
        out_.addPair(records[a].rowIndex, records[b].rowIndex, records[a].amount, reason, daysApart);
    }

    // Grades a pair whose amount and vendor match.
    void compare(Member a, Member b) {
        if (!budget_.spend(kStepsPerComparison)) return;
        const auto& records = payments_.records();
        fields_.load(records[a.record].rowIndex, a.slot);
        fields_.load(records[b.record].rowIndex, b.slot);
        const std::string_view invoiceA = fields_.invoiceKey(a.slot);
        const std::string_view invoiceB = fields_.invoiceKey(b.slot);
        if (!invoiceA.empty() && invoiceA == invoiceB) {
            report(a.record, b.record, PairReason::sameInvoice, 0);
            return;
        }
        if (!invoiceA.empty() && !invoiceB.empty()) {
            const auto near = nearlyIdentical(a.slot, b.slot);
            if (!near) return;  // out of budget
            if (*near) {
                report(a.record, b.record, PairReason::nearInvoice, 0);
                return;
            }
        }
        const auto dayA = fields_.day(a.slot);
        const auto dayB = fields_.day(b.slot);
        if (!dayA || !dayB) return;
        const std::int64_t apart = *dayA > *dayB ? *dayA - *dayB : *dayB - *dayA;
        if (apart <= dayLimit_) report(a.record, b.record, PairReason::withinDays, apart);
    }

    PaymentSet& payments_;
    GroupFields& fields_;
    std::int64_t dayLimit_;
    SearchBudget& budget_;
    DuplicateResultBuilder& out_;
    std::vector<GroupFields::Wanted> wanted_;  // members of a large group to load
    LargeVector<std::uint32_t> positionOf_;  // by record: its place in its large group's byVendor
};

// The pair search over every amount group, into the result. A large search runs in two halves
// at once and gives what one search over all groups would give.
class GroupSearch {
public:
    GroupSearch(const LoadedTable& table, const Columns& columns, DateOrder order, std::int64_t dayLimit,
                PaymentSet& payments)
        : table_(table), columns_(columns), order_(order), dayLimit_(dayLimit), payments_(payments),
          shown_{columns.vendor, columns.invoice, columns.date, columns.invoiceSet, columns.dateSet} {}

    AnalysisResult run(SearchBudget& budget) {
        DuplicateResultBuilder builder(table_, shown_);
        const std::size_t groups = payments_.groupCount();
        const std::size_t payments = payments_.records().size();
        // A small search, or one whose work lies all in its first half (as in a file of one
        // amount), is not split.
        const std::size_t middle = payments < kRowsWorthAWorker ? groups : payments_.middleGroup();
        if (middle == groups) {
            search(0, groups, budget, builder);
            return builder.finish(payments, budget.exhausted());
        }
        // The second half's pairs count only when one search would have reached them all: the
        // second half fits in the budget and the result that the first left. Otherwise the
        // second half is searched again after the first (which ends at once when the first
        // stopped the search), so that the result never depends on the split.
        const std::uint64_t stepsBefore = budget.left();
        SearchBudget secondSteps(stepsBefore);
        DuplicateResultBuilder second(table_, shown_);
        runAlongside([&] { search(middle, groups, secondSteps, second); },
                     [&] { search(0, middle, budget, builder); });
        const std::uint64_t secondSpent = stepsBefore - secondSteps.left();
        if (!secondSteps.exhausted() && secondSpent <= budget.left() && builder.appendUnlessFull(std::move(second))) {
            budget.spend(secondSpent);
        } else {
            search(middle, groups, budget, builder);
        }
        return builder.finish(payments, budget.exhausted());
    }

private:
    void search(std::size_t first, std::size_t end, SearchBudget& steps, DuplicateResultBuilder& out) {
        GroupFields fields(table_, columns_, order_);
        PairSearch(payments_, fields, dayLimit_, steps, out).run(first, end);
    }

    const LoadedTable& table_;
    const Columns& columns_;
    DateOrder order_;
    std::int64_t dayLimit_;
    PaymentSet& payments_;
    DuplicateResultBuilder::ShownColumns shown_;
};

DateOrder columnDateOrder(const LoadedTable& table, const Columns& columns) {
    if (!columns.dateSet) return DateOrder::automatic;
    DateOrderDetector detector;
    for (std::size_t i = 0; i < table.rowCount(); ++i) detector.add(table.row(i).cell(columns.date));
    return detector.order();
}

}  // namespace

AnalysisResult findDuplicates(const TableMap& tables, const OptionValues& values) {
    return findDuplicates(tables, values, kSearchStepBudget);
}

AnalysisResult findDuplicates(const TableMap& tables, const OptionValues& values, std::uint64_t stepBudget) {
    const LoadedTable& table = requirePaymentsTable(tables);
    const std::string vendorColumn = requireColumn(values, "vendor", "vendor");
    const std::string amountColumn = requireColumn(values, "amount", "amount");
    const auto optionalValue = [&](std::string_view id) {
        const auto found = values.find(id);
        return found == values.end() ? std::string() : found->second;
    };
    const std::string invoiceColumn = optionalValue("invoice");
    const std::string dateColumn = optionalValue("date");
    const std::int64_t dayLimit = dayLimitOf(values);

    Columns columns;
    columns.vendor = table.columnIndex(vendorColumn);
    columns.amount = table.columnIndex(amountColumn);
    columns.invoiceSet = !invoiceColumn.empty();
    columns.dateSet = !dateColumn.empty();
    if (columns.invoiceSet) columns.invoice = table.columnIndex(invoiceColumn);
    if (columns.dateSet) columns.date = table.columnIndex(dateColumn);

    // The date order takes one pass over the date cells, which needs nothing of the payments.
    DateOrder order = DateOrder::automatic;
    std::optional<PaymentSet> paymentsRead;
    runAlongsideIf(
        table.rowCount() >= kRowsWorthAWorker, [&] { order = columnDateOrder(table, columns); },
        [&] { paymentsRead.emplace(table, columns); });
    PaymentSet& payments = *paymentsRead;
    SearchBudget budget(stepBudget);
    // The catalog holds only the vendors of payments that share their amount with another.
    payments.vendors().findSimilarPairs(budget);

    return GroupSearch(table, columns, order, dayLimit, payments).run(budget);
}

}  // namespace tessaline

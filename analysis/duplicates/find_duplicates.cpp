#include "analysis/duplicates/find_duplicates.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "analysis/amount.h"
#include "analysis/column_mapping.h"
#include "analysis/dates.h"
#include "analysis/duplicates/duplicate_result.h"
#include "analysis/duplicates/first_seen_ids.h"
#include "analysis/duplicates/search_budget.h"
#include "analysis/duplicates/similarity.h"
#include "analysis/duplicates/text_keys.h"
#include "analysis/duplicates/vendor_catalog.h"
#include "platform/concurrency/alongside.h"
#include "platform/memory/huge_pages.h"
#include "platform/memory/prefetch.h"

namespace tessaline {
namespace {

// Invoice numbers at least this similar are nearly identical.
const SimilarityThreshold kNearInvoiceSimilarity(0.8);
// Groups up to this size compare every pair directly; larger ones go by vendor.
constexpr std::size_t kDirectGroupSize = 64;
// Small groups are searched together up to this many members: enough that loading their rows
// keeps many fetches from memory in flight, few enough that their fields stay in the cache.
constexpr std::uint32_t kChunkSlots = 1024;
// How many places ahead the search of small groups asks for their cells: about as many as it
// takes in the time memory takes to bring them.
constexpr std::size_t kPlacesAhead = 48;
// The steps a compared pair of payments costs besides its distance cells: reading the fields
// and comparing them.
constexpr std::uint64_t kStepsPerComparison = 16;
// Below this many rows the passes that could run at once run one after the other: a worker
// thread takes some 50 microseconds to start, about what reading ten thousand dates takes.
constexpr std::size_t kRowsWorthAWorker = 16384;
// Rows in a piece of the passes over every row that two threads share: the amounts, the dates.
constexpr std::size_t kRowsPerPiece = 4096;
// The same for distinct vendor cells, whose keys take some 0.3 microseconds each to make.
constexpr std::size_t kCellsWorthAWorker = 1024;
// How many payments ahead the pass over those that share their amount asks for a vendor text:
// it takes rows in file order but skips the others, and without asking each row waited for
// its text (fastest at 4 to 8).
constexpr std::size_t kRowTextsAhead = 8;

// The pieces that cover this many rows, and the rows [begin, end) of one of them.
std::size_t rowPieceCount(std::size_t rows) { return (rows + kRowsPerPiece - 1) / kRowsPerPiece; }
struct RowRange {
    std::size_t begin;
    std::size_t end;
};
RowRange rowsOfPiece(std::size_t piece, std::size_t rows) {
    return {piece * kRowsPerPiece, std::min(rows, (piece + 1) * kRowsPerPiece)};
}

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

// One usable payment: a row with a readable amount of at least one cent.
struct Record {
    Record() {}  // unset: the records are made in place, each written before it is read
    Record(std::uint32_t row, double value, std::int64_t inCents)
        : rowIndex(row), group(0), amount(value), cents(inCents) {}
    std::uint32_t rowIndex;  // fits 32 bits as cell offsets do
    std::uint32_t group;
    double amount;
    std::int64_t cents;  // or kNoCents for amounts too large for whole cents
};

// Where the cells of a member's row that the search reads or the result shows lie in the table.
struct MemberCells {
    CellSpan vendor;
    CellSpan invoice;
    CellSpan date;
};

// The members of one amount group in record order: their rows, amounts, vendors and cells side
// by side, so that searching a group reads a few short arrays rather than records spread over
// the whole file.
struct AmountGroup {
    std::span<const std::uint32_t> rows;
    std::span<const double> amounts;
    std::span<const VendorId> vendors;
    std::span<const MemberCells> cells;
    std::uint32_t size() const { return static_cast<std::uint32_t>(rows.size()); }
};

// Collects the payments and groups them by amount, in order of first occurrence.
class PaymentSet {
public:
    // Three passes over the rows rather than one: each keeps to a few arrays, and the loads of
    // one pass overlap, where a single pass waited on the amount texts, the table of amounts
    // and the table of vendor cells in turn (measured twice as slow).
    PaymentSet(const LoadedTable& table, const Columns& columns) : table_(table), columns_(columns) {
        readAmounts();
        groupByAmountReadingDates();
        sortIntoGroups();
        identifyVendors();
    }

    std::size_t paymentCount() const { return records_.size(); }
    // The order of the date column's numeric dates, from all its cells.
    DateOrder dateOrder() const { return dateOrder_; }
    VendorCatalog& vendors() { return vendors_; }
    std::size_t groupCount() const { return groupStarts_.size() - 1; }
    std::size_t largestGroupSize() const { return largestGroupSize_; }
    // Where pieces of about equal work begin, with groupCount() after the last: at most this
    // many pieces, fewer where one group holds the work of several (as in a file of one
    // amount). The work is counted over the two halves of the groups at once.
    std::vector<std::size_t> pieceStarts(std::size_t pieces) const {
        const std::size_t groups = groupCount();
        const std::size_t half = groups / 2;
        LargeVector<std::uint64_t> workThrough(groups);  // from the start of each half, then of all
        Unshared<std::uint64_t> secondWork;
        std::uint64_t firstWork = 0;
        runAlongside([&] { secondWork.value = countWork(half, groups, workThrough); },
                     [&] { firstWork = countWork(0, half, workThrough); });
        for (std::size_t g = half; g < groups; ++g) workThrough[g] += firstWork;
        const std::uint64_t work = firstWork + secondWork.value;
        std::vector<std::size_t> starts{0};
        for (std::size_t piece = 1; piece < pieces && work > 0; ++piece) {
            // One past the group in which the work passes this piece's share.
            const std::uint64_t target = (work * piece + pieces - 1) / pieces;
            const auto found = std::lower_bound(workThrough.begin(), workThrough.end(), target);
            const auto start = static_cast<std::size_t>(found - workThrough.begin()) + 1;
            if (start > starts.back() && start < groups) starts.push_back(start);
        }
        starts.push_back(groups);
        return starts;
    }
    // Notes the work of the groups [begin, end), summed from begin, and returns it. A group's
    // work is counted from its members, which are listed; its members that share their vendor
    // with another, whose fields are read as well and count kReadWork more each; and its pairs
    // of members with the same vendor, which are compared.
    std::uint64_t countWork(std::size_t begin, std::size_t end, LargeVector<std::uint64_t>& workThrough) const {
        constexpr std::uint64_t kReadWork = 2;
        std::vector<std::uint32_t> seen(vendors_.size());  // members of each vendor in the group
        std::uint64_t work = 0;
        for (std::size_t g = begin; g < end; ++g) {
            const auto vendors = groupVendors(g);
            if (vendors.size() >= 2) {
                work += vendors.size();
                for (const VendorId vendor : vendors) {
                    const std::uint32_t before = seen[vendor]++;
                    work += before + (before == 1 ? 2 * kReadWork : before > 1 ? kReadWork : 0);
                }
                for (const VendorId vendor : vendors) seen[vendor] = 0;
            }
            workThrough[g] = work;
        }
        return work;
    }
    // Where the cells of the place this far after group g's first lie, or of the last place.
    const MemberCells* cellsAhead(std::size_t g, std::size_t ahead) const {
        return &memberCells_[std::min<std::size_t>(groupStarts_[g] + ahead, memberCells_.size() - 1)];
    }
    // The vendors of the same records, for groups of two or more.
    std::span<const VendorId> groupVendors(std::size_t g) const {
        return std::span<const VendorId>(memberVendors_)
            .subspan(groupStarts_[g], groupStarts_[g + 1] - groupStarts_[g]);
    }
    AmountGroup amountGroup(std::size_t g) const {
        const std::size_t begin = groupStarts_[g];
        const std::size_t size = groupStarts_[g + 1] - begin;
        return {std::span<const std::uint32_t>(memberRows_).subspan(begin, size),
                std::span<const double>(memberAmounts_).subspan(begin, size), groupVendors(g),
                std::span<const MemberCells>(memberCells_).subspan(begin, size)};
    }

private:
    // Keeps the rows with a readable amount of at least one cent. A large table is read in
    // pieces that two threads share; each piece writes its records where its rows begin, and
    // the pieces are then closed up in order.
    void readAmounts() {
        const std::size_t rows = table_.rowCount();
        records_.resize(rows);
        const std::size_t pieces = rowPieceCount(rows);
        std::vector<std::uint32_t> kept(pieces);
        const auto readPiece = [&](std::size_t piece) {
            const RowRange range = rowsOfPiece(piece, rows);
            kept[piece] = readRows(range.begin, range.end);
        };
        if (rows >= kRowsWorthAWorker) {
            shareFromBothEnds(pieces, [&](int) { return readPiece; });
        } else {
            for (std::size_t piece = 0; piece < pieces; ++piece) readPiece(piece);
        }
        std::size_t end = 0;
        for (std::size_t piece = 0; piece < pieces; ++piece) {
            const std::size_t begin = rowsOfPiece(piece, rows).begin;
            if (end != begin) std::copy(records_.data() + begin, records_.data() + begin + kept[piece], records_.data() + end);
            end += kept[piece];
        }
        records_.resize(end);
    }

    // Writes the records of the rows [beginRow, endRow) from beginRow on and returns how many.
    std::uint32_t readRows(std::size_t beginRow, std::size_t endRow) {
        Record* out = records_.data() + beginRow;
        std::uint32_t kept = 0;
        for (std::size_t i = beginRow; i < endRow; ++i) {
            const auto amount = parseAmountWithCents(table_.row(i).cell(columns_.amount));
            if (!amount || amount->cents == 0) continue;  // zero, or rounds to "0.00": not a payment
            out[kept++] = Record(static_cast<std::uint32_t>(i), amount->value, amount->cents);
        }
        return kept;
    }

    // Grouping by amount has no second thread, so the worker reads the order of the dates
    // meanwhile, in pieces from the last; this thread then takes the pieces it has not reached.
    void groupByAmountReadingDates() {
        const std::size_t rows = table_.rowCount();
        std::array<Unshared<DateOrderDetector>, 2> dates;  // by side
        if (columns_.dateSet && rows >= kRowsWorthAWorker) {
            shareFromBothEnds(rowPieceCount(rows), [&](int side) {
                if (side == 0) groupByAmount();
                return [&, side](std::size_t piece) {
                    const RowRange range = rowsOfPiece(piece, rows);
                    readDates(range.begin, range.end, dates[static_cast<std::size_t>(side)].value);
                };
            });
        } else {
            groupByAmount();
            if (columns_.dateSet) readDates(0, rows, dates[0].value);
        }
        dates[0].value.add(dates[1].value);
        dateOrder_ = dates[0].value.order();
    }

    // The evidence of the day/month order in the date cells of the rows [begin, end), payment or
    // not.
    void readDates(std::size_t begin, std::size_t end, DateOrderDetector& dates) const {
        for (std::size_t i = begin; i < end; ++i) dates.add(table_.row(i).cell(columns_.date));
    }

    void groupByAmount() {
        // Room for an amount per payment, so that the table never grows: in large ledgers
        // most amounts are distinct (121,000 of 200,000 in the benchmark's). Its slots are
        // asked for this many payments ahead, about as many as memory brings at once.
        constexpr std::size_t kAmountsAhead = 16;
        FirstSeenIntegers centsIds(records_.size());
        LargeVector<std::uint32_t> groupOfCentsId;
        groupOfCentsId.reserve(records_.size());
        std::unordered_map<std::string, std::uint32_t> textGroups;  // amounts too large for cents
        for (std::size_t r = 0; r < records_.size(); ++r) {
            if (r + kAmountsAhead < records_.size()) {
                const std::int64_t ahead = records_[r + kAmountsAhead].cents;
                if (ahead != kNoCents) prefetchForRead(centsIds.firstSlot(ahead));
            }
            if (const std::int64_t cents = records_[r].cents; cents != kNoCents) {
                const auto [id, added] = centsIds.idOf(cents);
                if (added) groupOfCentsId.push_back(nextGroup_++);
                records_[r].group = groupOfCentsId[id];
            } else {
                const auto [entry, added] = textGroups.try_emplace(fixedTwoDecimals(records_[r].amount), nextGroup_);
                if (added) ++nextGroup_;
                records_[r].group = entry->second;
            }
        }
    }

    using CellIds = FirstSeenTexts;

    // Only payments that share their amount with another can pair, so only they need their
    // vendor: in large ledgers, some 40 % of amounts occur once. Taken in file order, which
    // reads the rows one after the other; the two halves of a large table at once.
    void identifyVendors() {
        const std::size_t middle = records_.size() / 2;
        memberVendors_.assign(records_.size(), 0);  // cell 0 for the places of payments alone
        memberCells_.resize(records_.size());
        // Copies of the distinct cells: compared in place, the first cell of each vendor would
        // be fetched from anywhere in the file for every later row of that vendor.
        CellIds firstCells;
        Unshared<CellIds> secondHalf;
        CellIds& secondCells = secondHalf.value;
        runAlongsideIf(
            records_.size() >= kRowsWorthAWorker,
            [&] { readMemberCells(middle, records_.size(), secondCells, kSecondHalf); },
            [&] { readMemberCells(0, middle, firstCells, 0); });
        // The second half's cells take the numbers of the whole file: the first half's cells
        // keep theirs, and cells new in the second half follow in order of first sight.
        const std::size_t firstHalfCells = firstCells.size();
        std::vector<std::uint32_t> wholeNumberOfSecond(secondCells.size());
        for (std::uint32_t id = 0; id < secondCells.size(); ++id)
            wholeNumberOfSecond[id] = firstCells.idOf(secondCells.key(id)).first;
        const VendorKeys keys = vendorKeysOf(firstCells);
        std::vector<VendorId> vendorOfCell(firstCells.size());
        vendors_.reserve(firstCells.size(), keys.textSize());
        keys.forEach([&](std::uint32_t id, std::string_view key) { vendorOfCell[id] = vendors_.idOf(key); });
        // The vendors of both halves' cell numbers in one table, the second half's after the
        // first's: the places of the halves alternate group by group, and a branch on the half
        // was guessed wrong at every turn.
        std::vector<VendorId> vendorOfNumber;
        vendorOfNumber.reserve(firstHalfCells + wholeNumberOfSecond.size());
        vendorOfNumber.assign(vendorOfCell.begin(), vendorOfCell.begin() + firstHalfCells);
        for (const std::uint32_t whole : wholeNumberOfSecond) vendorOfNumber.push_back(vendorOfCell[whole]);
        if (vendorOfNumber.empty()) return;  // no payment shares its amount
        for (VendorId& vendor : memberVendors_)
            vendor = vendorOfNumber[(vendor & ~kSecondHalf) + (vendor & kSecondHalf ? firstHalfCells : 0)];
    }

    // The vendor keys of a run of cells, end to end: one block of text rather than one per
    // key, which every search allocated and faulted in afresh.
    struct KeyRun {
        std::string text;
        std::vector<std::uint32_t> ends;
        void make(const CellIds& cells, std::uint32_t begin, std::uint32_t end) {
            std::size_t cellBytes = 0;  // a key is never longer than its cell
            for (std::uint32_t id = begin; id < end; ++id) cellBytes += cells.key(id).size();
            text.reserve(cellBytes);
            ends.reserve(end - begin);
            for (std::uint32_t id = begin; id < end; ++id) {
                appendVendorKey(cells.key(id), text);
                ends.push_back(static_cast<std::uint32_t>(text.size()));
            }
        }
    };
    // The vendor key of each distinct cell, in the order of the cells' ids, in two runs that
    // two threads make.
    struct VendorKeys {
        Unshared<KeyRun> first;
        Unshared<KeyRun> second;
        std::size_t textSize() const { return first.value.text.size() + second.value.text.size(); }
        // Calls visit(id, key) for every cell in id order.
        template <typename Visit>
        void forEach(Visit visit) const {
            std::uint32_t id = 0;
            for (const KeyRun* run : {&first.value, &second.value}) {
                std::uint32_t begin = 0;
                for (const std::uint32_t end : run->ends) {
                    visit(id++, std::string_view(run->text).substr(begin, end - begin));
                    begin = end;
                }
            }
        }
    };
    // The two halves of many cells at once.
    static VendorKeys vendorKeysOf(const CellIds& cells) {
        VendorKeys keys;
        const auto size = static_cast<std::uint32_t>(cells.size());
        const std::uint32_t middle = size >= kCellsWorthAWorker ? size / 2 : size;
        runAlongsideIf(
            middle < size, [&] { keys.second.value.make(cells, middle, size); },
            [&] { keys.first.value.make(cells, 0, middle); });
        return keys;
    }

    // Marks the cell numbers of the second half until both halves are numbered as one.
    static constexpr VendorId kSecondHalf = VendorId{1} << 31;

    // Keeps where the cells of each member among the records [begin, end) lie, and gives it the
    // number of its vendor cell among the cells, marked with half. The search then reads a
    // member's texts straight from these places, where reading its row again would wait for the
    // row's entry and the cell's span as well.
    void readMemberCells(std::size_t begin, std::size_t end, CellIds& cells, VendorId half) {
        for (std::size_t r = begin; r < end; ++r) {
            if (r + kRowTextsAhead < end)
                prefetchForRead(table_.text(cellOf(cellsOf(r + kRowTextsAhead), columns_.vendor)).data());
            const std::uint32_t member = memberOf_[r];
            if (member == kAlone) continue;
            const std::span<const CellSpan> spans = cellsOf(r);
            const MemberCells found{cellOf(spans, columns_.vendor), cellOf(spans, columns_.invoice),
                                    cellOf(spans, columns_.date)};
            memberCells_[member] = found;
            memberVendors_[member] = cells.idOf(table_.text(found.vendor)).first | half;
        }
    }

    // Where the cells of a record's row lie.
    std::span<const CellSpan> cellsOf(std::size_t record) const { return table_.cellSpans(records_[record].rowIndex); }
    // Where the cell of a column lies among a row's cells; empty for a column that is not set or
    // not in the row.
    static CellSpan cellOf(std::span<const CellSpan> cells, const std::optional<std::size_t>& column) {
        return column && *column < cells.size() ? cells[*column] : CellSpan{};
    }

    // A stable counting sort of the records by group keeps file order within each group. Notes
    // the row and amount of each place, and each record's place but for the records alone in
    // their group, which can pair with nothing.
    void sortIntoGroups() {
        groupStarts_.assign(nextGroup_ + 1, 0);
        for (const Record& record : records_) ++groupStarts_[record.group + 1];
        for (std::size_t g = 0; g < nextGroup_; ++g) {
            largestGroupSize_ = std::max<std::size_t>(largestGroupSize_, groupStarts_[g + 1]);
            groupStarts_[g + 1] += groupStarts_[g];
        }
        memberRows_.resize(records_.size());
        memberAmounts_.resize(records_.size());
        memberOf_.resize(records_.size());
        LargeVector<std::uint32_t> next(groupStarts_.begin(), groupStarts_.end() - 1);
        for (std::uint32_t r = 0; r < records_.size(); ++r) {
            const std::uint32_t g = records_[r].group;
            const std::uint32_t member = next[g]++;
            memberRows_[member] = records_[r].rowIndex;
            memberAmounts_[member] = records_[r].amount;
            memberOf_[r] = groupStarts_[g + 1] - groupStarts_[g] < 2 ? kAlone : member;
        }
    }

    const LoadedTable& table_;
    const Columns& columns_;
    LargeVector<Record> records_;
    DateOrder dateOrder_ = DateOrder::automatic;
    VendorCatalog vendors_;
    std::uint32_t nextGroup_ = 0;
    LargeVector<std::uint32_t> groupStarts_;
    std::size_t largestGroupSize_ = 0;
    LargeVector<std::uint32_t> memberOf_;    // by record: its place, or kAlone
    LargeVector<std::uint32_t> memberRows_;  // by place: its row, which fits 32 bits as cell offsets do
    LargeVector<double> memberAmounts_;      // by place
    LargeVector<VendorId> memberVendors_;    // by place, for the members of groups of two or more
    LargeVector<MemberCells> memberCells_;   // the same
    static constexpr std::uint32_t kAlone = std::numeric_limits<std::uint32_t>::max();
};

// The invoice keys, dates and shown cells of the members of one large amount group or of a run
// of small ones, read only for the members that take part in a comparison. Indexed by a
// member's slot, so that comparisons read a few small arrays rather than entries spread over
// one per payment.
class GroupFields {
public:
    // Room for the most slots any group or run of groups will take, made once: grown group by
    // group, the arrays were moved and faulted in afresh by every search.
    GroupFields(const LoadedTable& table, const Columns& columns, DateOrder order, std::size_t maxSlots)
        : table_(table), columns_(columns), order_(order), invoices_(maxSlots), invoiceLetters_(maxSlots),
          days_(maxSlots), shown_(maxSlots) {
        invoiceText_.reserve(maxSlots * kInvoiceBytesPerSlot);
    }

    // Forgets the fields of the previous groups, for this many slots (at most maxSlots).
    void start(std::size_t slotCount) {
        invoiceText_.clear();
        std::fill_n(days_.begin(), slotCount, kNotLoaded);
    }

    // Reads the fields of the member in this slot unless done before. Loading may move the
    // invoice texts, so load both members of a pair before taking either's key.
    void load(const MemberCells& cells, std::uint32_t slot) {
        if (days_[slot] == kNotLoaded) store(slot, cells);
    }

    struct Wanted {
        MemberCells cells;
        std::uint32_t slot;
    };
    // The same for many slots. Their rows lie anywhere in the file, and loading them one by one
    // waits for memory at every step; asking for each row's texts some slots ahead lets the
    // memory system bring many at once.
    void loadAll(std::span<const Wanted> wanted) {
        for (std::size_t i = 0; i < wanted.size(); ++i) {
            if (i + kSlotsAhead < wanted.size()) {
                prefetchForRead(table_.text(wanted[i + kSlotsAhead].cells.invoice).data());
                prefetchForRead(table_.text(wanted[i + kSlotsAhead].cells.date).data());
            }
            load(wanted[i].cells, wanted[i].slot);
        }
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
    // The cells a pair of loaded slots shows in the result.
    DuplicateResultBuilder::PairCells shownCells(std::uint32_t slotA, std::uint32_t slotB) const {
        const MemberCells& a = shown_[slotA];
        const MemberCells& b = shown_[slotB];
        return {a.vendor, a.invoice, b.invoice, a.date, b.date};
    }

private:
    // Day numbers of years 1000 to 9999 fit 32 bits; these two lie outside them.
    static constexpr std::int32_t kNotLoaded = std::numeric_limits<std::int32_t>::min();
    static constexpr std::int32_t kNoDate = kNotLoaded + 1;

    // How far ahead loadAll asks for texts: far enough for a fetch from memory to end before
    // its slot comes, near enough that the fetches in flight fit the processor's buffers.
    static constexpr std::size_t kSlotsAhead = 16;
    // Room kept for a slot's invoice key: most are shorter. Longer ones only make the text grow.
    static constexpr std::size_t kInvoiceBytesPerSlot = 16;

    void store(std::uint32_t slot, const MemberCells& cells) {
        shown_[slot] = cells;
        if (columns_.invoiceSet) {
            const auto begin = static_cast<std::uint32_t>(invoiceText_.size());
            appendInvoiceKey(table_.text(cells.invoice), invoiceText_);
            invoices_[slot] = {begin, static_cast<std::uint32_t>(invoiceText_.size())};
            invoiceLetters_[slot] = letterCounts(invoiceKey(slot));
        }
        days_[slot] = kNoDate;
        if (columns_.dateSet) {
            if (const auto date = parseDate(table_.text(cells.date), order_))
                days_[slot] = static_cast<std::int32_t>(dayNumber(*date));
        }
    }

    const LoadedTable& table_;
    const Columns& columns_;
    DateOrder order_;
    std::string invoiceText_;
    LargeVector<CellSpan> invoices_;
    LargeVector<LetterCounts> invoiceLetters_;
    LargeVector<std::int32_t> days_;
    LargeVector<MemberCells> shown_;
};

// Whether one of two different invoice keys holds the other: only the longer can hold the
// shorter, and keys of equal length never do (the common case: one vendor's numbers tend to
// have one length).
bool eitherHoldsTheOther(std::string_view a, std::string_view b) {
    if (a.size() == b.size()) return false;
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
        // Without the complete join, similar vendors are found only by asking pair by pair, and
        // each group's fields are read as its pairs need them.
        if (!payments_.vendors().joinComplete()) {
            for (std::size_t g = first; g < end && !stopped(); ++g) {
                const AmountGroup group = payments_.amountGroup(g);
                if (group.size() < 2) continue;
                fields_.start(group.size());
                searchDirect(group, 0);
            }
            return;
        }
        for (std::size_t g = first; g < end && !stopped();) {
            const AmountGroup group = payments_.amountGroup(g);
            if (group.size() > kDirectGroupSize) {
                searchByVendor(group);
                ++g;
            } else {
                g = searchSmallGroups(g, end);
            }
        }
    }

private:
    // A member being compared: its place in the group (in record order) and its slot in the
    // fields.
    struct Member {
        std::uint32_t index;
        std::uint32_t slot;
    };

    bool stopped() const { return budget_.exhausted() || out_.full(); }

    // Small groups after a complete join, many at a time from g on, up to a large group or
    // end: the members some comparison will read are loaded together, rather than group by
    // group, where each group's few rows were fetched from memory one after the other. Returns
    // the first group it left.
    std::size_t searchSmallGroups(std::size_t g, std::size_t end) {
        chunk_.clear();
        wanted_.clear();
        std::uint32_t slots = 0;
        for (; g < end && slots < kChunkSlots; ++g) {
            const AmountGroup group = payments_.amountGroup(g);
            if (group.size() > kDirectGroupSize) break;
            if (group.size() < 2) continue;
            // The places' cells were written in file order, by both threads: the lines of the
            // coming places are asked for ahead, as without it each group waited for them.
            prefetchForRead(payments_.cellsAhead(g, kPlacesAhead));
            chunk_.push_back({g, slots});
            addComparedMembers(group, slots);
            slots += group.size();
        }
        fields_.start(slots);
        fields_.loadAll(wanted_);
        for (const auto& [index, firstSlot] : chunk_) {
            if (stopped()) break;
            searchDirect(payments_.amountGroup(index), firstSlot);
        }
        return g;
    }

    // Every pair of the group in turn; after a complete join, vendors that differ are asked
    // about only when both have similar vendors at all. The members' slots follow firstSlot in
    // their order.
    void searchDirect(const AmountGroup& group, std::uint32_t firstSlot) {
        VendorCatalog& vendors = payments_.vendors();
        const bool joinComplete = vendors.joinComplete();
        for (std::uint32_t i = 0; i < group.size() && !stopped(); ++i) {
            const VendorId vendorA = group.vendors[i];
            const bool mayHaveSimilar = !joinComplete || vendors.hasSimilar(vendorA);
            for (std::uint32_t j = i + 1; j < group.size() && !stopped(); ++j) {
                const VendorId vendorB = group.vendors[j];
                if (vendorA != vendorB) {
                    if (!mayHaveSimilar) continue;
                    const auto same = vendors.sameVendor(vendorA, vendorB, budget_);
                    if (!same || !*same) continue;
                }
                compare(group, {i, firstSlot + i}, {j, firstSlot + j});
            }
        }
    }

    // Lists for loading the members that share their vendor with another member or whose
    // vendor has similar vendors: the members some comparison will read.
    void addComparedMembers(const AmountGroup& group, std::uint32_t firstSlot) {
        const VendorCatalog& vendors = payments_.vendors();
        for (std::uint32_t i = 0; i < group.size(); ++i) {
            const VendorId vendor = group.vendors[i];
            bool compared = vendors.hasSimilar(vendor);
            for (std::uint32_t j = 0; j < group.size() && !compared; ++j) compared = j != i && group.vendors[j] == vendor;
            if (compared) wanted_.push_back({group.cells[i], firstSlot + i});
        }
    }

    // A member of a large group with its vendor, so that sorting and searching by vendor need
    // not fetch the group's arrays. One number that orders by vendor, then by place: sorting
    // such numbers takes a single comparison each, where pairs took two.
    struct ByVendor {
        std::uint64_t key;
        static ByVendor of(VendorId vendor, std::uint32_t index) { return {std::uint64_t{vendor} << 32 | index}; }
        VendorId vendor() const { return static_cast<VendorId>(key >> 32); }
        std::uint32_t index() const { return static_cast<std::uint32_t>(key); }
        auto operator<=>(const ByVendor&) const = default;
    };

    // Large groups after a complete join: sort the members by vendor so that each member meets
    // only the later members of its own vendor and of similar vendors, still in record order.
    // A member's slot is its place in that order.
    void searchByVendor(const AmountGroup& group) {
        const VendorCatalog& vendors = payments_.vendors();
        fields_.start(group.size());
        // Sorted by vendor, then by place: each vendor's run is in record order.
        byVendor_.clear();
        for (std::uint32_t m = 0; m < group.size(); ++m) byVendor_.push_back(ByVendor::of(group.vendors[m], m));
        sortByVendor(vendors.size());
        // Where each member stands in byVendor, and where its vendor's run ends.
        slotOf_.resize(group.size());
        runEnds_.resize(group.size());
        for (std::uint32_t p = group.size(); p-- > 0;) {
            slotOf_[byVendor_[p].index()] = p;
            const bool lastOfRun = p + 1 == group.size() || byVendor_[p + 1].vendor() != byVendor_[p].vendor();
            runEnds_[p] = lastOfRun ? p + 1 : runEnds_[p + 1];
        }
        loadComparedMembers(group);
        for (std::uint32_t a = 0; a < group.size(); ++a) {
            if (stopped()) return;
            const Member memberA{a, slotOf_[a]};
            const VendorId vendor = byVendor_[memberA.slot].vendor();
            if (!vendors.hasSimilar(vendor)) {
                for (std::uint32_t q = memberA.slot + 1; q < runEnds_[memberA.slot] && !stopped(); ++q)
                    compare(group, memberA, {byVendor_[q].index(), q});
                continue;
            }
            candidates_.clear();
            for (std::uint32_t q = memberA.slot + 1; q < runEnds_[memberA.slot]; ++q)
                candidates_.push_back({byVendor_[q].index(), q});
            for (const VendorId other : vendors.similarTo(vendor)) {
                const auto begin = std::lower_bound(byVendor_.begin(), byVendor_.end(), ByVendor::of(other, a + 1));
                for (auto b = begin; b != byVendor_.end() && b->vendor() == other; ++b)
                    candidates_.push_back({b->index(), static_cast<std::uint32_t>(b - byVendor_.begin())});
            }
            std::sort(candidates_.begin(), candidates_.end(),
                      [](const Member& x, const Member& y) { return x.index < y.index; });
            for (const Member& b : candidates_) {
                if (stopped()) return;
                compare(group, memberA, b);
            }
        }
    }

    // Sorts byVendor_, which is in place order, by vendor: a byte of the vendor a pass, each pass
    // keeping the order of equal bytes, so each vendor's run stays in place order. A few passes
    // over a group's members cost a fraction of sorting them by comparison.
    void sortByVendor(std::size_t vendorCount) {
        constexpr int kDigitBits = 8;
        constexpr std::size_t kDigits = std::size_t{1} << kDigitBits;
        constexpr int kVendorShift = 32;
        sorted_.resize(byVendor_.size());
        for (int bit = 0; bit < 32 && (vendorCount - 1) >> bit != 0; bit += kDigitBits) {
            const auto digit = [&](ByVendor m) { return (m.key >> (kVendorShift + bit)) & (kDigits - 1); };
            std::array<std::uint32_t, kDigits> starts{};
            for (const ByVendor m : byVendor_) ++starts[digit(m)];
            std::uint32_t before = 0;
            for (std::uint32_t& start : starts) before += std::exchange(start, before);
            for (const ByVendor m : byVendor_) sorted_[starts[digit(m)]++] = m;
            byVendor_.swap(sorted_);
        }
    }

    // Loads at once the fields of every member that some comparison will read: those that share
    // their vendor with another member, or whose vendor has similar vendors.
    void loadComparedMembers(const AmountGroup& group) {
        wanted_.clear();
        for (std::uint32_t p = 0; p < byVendor_.size(); p = runEnds_[p]) {
            if (runEnds_[p] - p < 2 && !payments_.vendors().hasSimilar(byVendor_[p].vendor())) continue;
            for (std::uint32_t q = p; q < runEnds_[p]; ++q) wanted_.push_back({group.cells[byVendor_[q].index()], q});
        }
        fields_.loadAll(wanted_);
    }

    // Of two different invoice keys, one holds the other or they are at least 80 % similar; none
    // when the budget does not cover the comparison.
    std::optional<bool> nearlyIdentical(std::uint32_t slotA, std::uint32_t slotB) {
        const std::string_view a = fields_.invoiceKey(slotA);
        const std::string_view b = fields_.invoiceKey(slotB);
        if (eitherHoldsTheOther(a, b)) return true;
        return keysAtLeastSimilar({a, fields_.invoiceLetters(slotA)}, {b, fields_.invoiceLetters(slotB)},
                                  kNearInvoiceSimilarity, budget_);
    }

    void report(const AmountGroup& group, Member a, Member b, PairReason reason, std::int64_t daysApart) {
        out_.addPair(group.rows[a.index], group.rows[b.index], fields_.shownCells(a.slot, b.slot),
                     group.amounts[a.index], reason, daysApart);
    }

    // Grades a pair whose amount and vendor match.
    void compare(const AmountGroup& group, Member a, Member b) {
        if (!budget_.spend(kStepsPerComparison)) return;
        fields_.load(group.cells[a.index], a.slot);
        fields_.load(group.cells[b.index], b.slot);
        const std::string_view invoiceA = fields_.invoiceKey(a.slot);
        const std::string_view invoiceB = fields_.invoiceKey(b.slot);
        if (!invoiceA.empty() && !invoiceB.empty()) {
            if (invoiceA == invoiceB) {
                report(group, a, b, PairReason::sameInvoice, 0);
                return;
            }
            const auto near = nearlyIdentical(a.slot, b.slot);
            if (!near) return;  // out of budget
            if (*near) {
                report(group, a, b, PairReason::nearInvoice, 0);
                return;
            }
        }
        const auto dayA = fields_.day(a.slot);
        const auto dayB = fields_.day(b.slot);
        if (!dayA || !dayB) return;
        const std::int64_t apart = *dayA > *dayB ? *dayA - *dayB : *dayB - *dayA;
        if (apart <= dayLimit_) report(group, a, b, PairReason::withinDays, apart);
    }

    PaymentSet& payments_;
    GroupFields& fields_;
    std::int64_t dayLimit_;
    SearchBudget& budget_;
    DuplicateResultBuilder& out_;
    // Working space, kept from group to group.
    struct ChunkGroup {
        std::size_t index;
        std::uint32_t firstSlot;
    };
    std::vector<ChunkGroup> chunk_;            // small groups searched together
    std::vector<GroupFields::Wanted> wanted_;  // members to load
    std::vector<ByVendor> byVendor_;
    std::vector<ByVendor> sorted_;             // the other buffer of sortByVendor
    std::vector<std::uint32_t> slotOf_;        // by place: its slot in byVendor_
    std::vector<std::uint32_t> runEnds_;       // by slot: the end of its vendor's run
    std::vector<Member> candidates_;
};

// The pair search over every amount group, into the result. A large search runs in pieces on
// two threads at once and gives what one search over all groups would give.
class GroupSearch {
public:
    GroupSearch(const LoadedTable& table, const Columns& columns, DateOrder order, std::int64_t dayLimit,
                PaymentSet& payments)
        : table_(table), columns_(columns), order_(order), dayLimit_(dayLimit), payments_(payments),
          shown_{columns.invoiceSet, columns.dateSet} {}

    AnalysisResult run(SearchBudget& budget) {
        DuplicateResultBuilder builder(table_, shown_);
        const std::size_t groups = payments_.groupCount();
        const std::size_t payments = payments_.paymentCount();
        // A small search, or one whose work lies all in one group (as in a file of one amount),
        // is not shared.
        const std::vector<std::size_t> starts =
            payments < kRowsWorthAWorker ? std::vector<std::size_t>{0, groups} : payments_.pieceStarts(kSearchPieces);
        const std::size_t searched = starts.size() > 2 ? searchShared(starts, budget, builder) : 0;
        if (searched < groups) {
            GroupFields fields = makeFields();
            PairSearch(payments_, fields, dayLimit_, budget, builder).run(searched, groups);
        }
        return builder.finish(payments, budget.exhausted());
    }

private:
    // Enough pieces that the side that ends first waits little for the other, few enough that
    // breaking the runs of small groups at their ends costs little.
    static constexpr std::size_t kSearchPieces = 32;

    // What the worker's side writes as it goes.
    struct WorkerSide {
        SearchBudget steps;
        DuplicateResultBuilder pairs;
    };

    // One thread's search of the pieces it takes, made on that thread, so that its fields and
    // working space come from that thread's heap and go back to it.
    class SideSearch {
    public:
        SideSearch(const GroupSearch& of, const std::vector<std::size_t>& starts, SearchBudget& steps,
                   DuplicateResultBuilder& pairs, std::vector<DuplicateResultBuilder::PairRange>* pairsByPiece)
            : starts_(starts), pairs_(pairs), pairsByPiece_(pairsByPiece), fields_(of.makeFields()),
              search_(of.payments_, fields_, of.dayLimit_, steps, pairs) {}
        SideSearch(const SideSearch&) = delete;
        SideSearch& operator=(const SideSearch&) = delete;

        void operator()(std::size_t piece) {
            const std::size_t firstPair = pairs_.size();
            search_.run(starts_[piece], starts_[piece + 1]);
            if (pairsByPiece_) (*pairsByPiece_)[piece] = {firstPair, pairs_.size()};
        }

    private:
        const std::vector<std::size_t>& starts_;
        DuplicateResultBuilder& pairs_;
        std::vector<DuplicateResultBuilder::PairRange>* pairsByPiece_;  // where noted
        GroupFields fields_;
        PairSearch search_;
    };

    // Searches the pieces on two threads: this one's into the result with the budget, the
    // worker's into pairs of its own with a copy of the budget. The worker's pairs count only
    // when one search would have reached them all: its pieces fit in the budget and the result
    // that this thread's left. Returns the first group from which one search must go on, so
    // that the result never depends on how the pieces fell.
    std::size_t searchShared(const std::vector<std::size_t>& starts, SearchBudget& budget,
                             DuplicateResultBuilder& builder) {
        const std::size_t pieces = starts.size() - 1;
        const std::uint64_t stepsBefore = budget.left();
        Unshared<WorkerSide> worker{{SearchBudget(stepsBefore), DuplicateResultBuilder(table_, shown_)}};
        std::vector<DuplicateResultBuilder::PairRange> workerPairs(pieces);  // by piece
        const std::size_t ourPieces = shareFromBothEnds(pieces, [&](int side) {
            return side == 0 ? SideSearch(*this, starts, budget, builder, nullptr)
                             : SideSearch(*this, starts, worker.value.steps, worker.value.pairs, &workerPairs);
        });
        const std::uint64_t workerSpent = stepsBefore - worker.value.steps.left();
        const std::span<const DuplicateResultBuilder::PairRange> inOrder(
            workerPairs.begin() + static_cast<std::ptrdiff_t>(ourPieces), workerPairs.end());
        // This side's budget may have refused a step larger than what it has left, which one
        // search would have stopped at.
        if (budget.exhausted() || worker.value.steps.exhausted() || workerSpent > budget.left() ||
            !builder.appendUnlessFull(worker.value.pairs, inOrder))
            return starts[ourPieces];
        budget.spend(workerSpent);
        return starts[pieces];
    }

    // Fields with room for any group or run of small groups, which stops once it holds
    // kChunkSlots members.
    GroupFields makeFields() const {
        const std::size_t maxSlots = std::min(payments_.paymentCount(),
                                              std::max<std::size_t>(payments_.largestGroupSize(),
                                                                    kChunkSlots - 1 + kDirectGroupSize));
        return GroupFields(table_, columns_, order_, maxSlots);
    }

    const LoadedTable& table_;
    const Columns& columns_;
    DateOrder order_;
    std::int64_t dayLimit_;
    PaymentSet& payments_;
    DuplicateResultBuilder::ShownColumns shown_;
};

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

    PaymentSet payments(table, columns);
    SearchBudget budget(stepBudget);
    // The catalog holds only the vendors of payments that share their amount with another.
    payments.vendors().findSimilarPairs(budget);

    return GroupSearch(table, columns, payments.dateOrder(), dayLimit, payments).run(budget);
}

}  // namespace tessaline

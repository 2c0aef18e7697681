#include "analysis/duplicates/amount_groups.h"

#include <algorithm>
#include <unordered_map>

#include "analysis/amount.h"
#include "analysis/duplicates/payment_amount.h"
#include "analysis/duplicates/text_keys.h"
#include "platform/memory/prefetch.h"

namespace tessaline {
namespace {

// How many payments ahead groupByAmount asks for the slot of an amount: about as many as memory
// brings at once.
constexpr std::size_t kAmountsAhead = 16;
// How many payments ahead readMemberCells asks for a vendor text: it takes payments in file
// order but skips those alone in their group, so the memory system cannot guess the next.
constexpr std::size_t kVendorTextsAhead = 8;

}  // namespace

void VendorKeyRun::make(const VendorCellIds& cells, std::uint32_t begin, std::uint32_t end) {
    std::size_t cellBytes = 0;  // a key is never longer than its cell
    for (std::uint32_t id = begin; id < end; ++id) cellBytes += cells.key(id).size();
    text.reserve(cellBytes);
    ends.reserve(end - begin);
    for (std::uint32_t id = begin; id < end; ++id) {
        appendVendorKey(cells.key(id), text);
        ends.push_back(static_cast<std::uint32_t>(text.size()));
    }
}

AmountGroups::AmountGroups(const LoadedTable& table, const SearchColumns& columns,
                           double ignoreBelow)
    : table_(table), columns_(columns), ignoreBelow_(ignoreBelow) {
    payments_.resize(table.rowCount());
}

std::uint32_t AmountGroups::keepPayments(std::size_t beginRow, std::size_t endRow) {
    Payment* out = payments_.data() + beginRow;
    std::uint32_t kept = 0;
    for (std::size_t row = beginRow; row < endRow; ++row) {
        const PaymentAmount read =
            paymentAmountOf(table_.row(row).cell(columns_.amount), ignoreBelow_);
        if (read.verdict != AmountVerdict::payment) continue;
        out[kept++] =
            Payment(static_cast<std::uint32_t>(row), read.amount.value, read.amount.cents);
    }
    return kept;
}

void AmountGroups::closeUpPayments(std::span<const KeptPayments> kept) {
    std::size_t end = 0;
    for (const KeptPayments& range : kept) {
        if (end != range.beginRow)
            std::copy(payments_.data() + range.beginRow,
                      payments_.data() + range.beginRow + range.count, payments_.data() + end);
        end += range.count;
    }
    payments_.resize(end);
}

void AmountGroups::groupByAmount() {
    // Room for an amount per payment, so that the table never grows: in large ledgers most
    // amounts are distinct (121,000 of 200,000 in the benchmark's).
    FirstSeenIntegers centsIds(payments_.size());
    LargeVector<std::uint32_t> groupOfCentsId;
    groupOfCentsId.reserve(payments_.size());
    std::unordered_map<std::string, std::uint32_t> textGroups;  // amounts too large for cents
    for (std::size_t p = 0; p < payments_.size(); ++p) {
        if (p + kAmountsAhead < payments_.size()) {
            const std::int64_t ahead = payments_[p + kAmountsAhead].cents;
            if (ahead != kNoCents) prefetchForRead(centsIds.firstSlot(ahead));
        }
        if (const std::int64_t cents = payments_[p].cents; cents != kNoCents) {
            const auto [id, added] = centsIds.idOf(cents);
            if (added) groupOfCentsId.push_back(groupCount_++);
            payments_[p].group = groupOfCentsId[id];
        } else {
            const auto [entry, added] =
                textGroups.try_emplace(fixedTwoDecimals(payments_[p].amount), groupCount_);
            if (added) ++groupCount_;
            payments_[p].group = entry->second;
        }
    }
}

// A stable counting sort of the payments by group. Payments alone in their group get no member
// cells or vendor: they can pair with nothing.
void AmountGroups::sortIntoGroups() {
    groupStarts_.assign(groupCount_ + 1, 0);
    for (const Payment& payment : payments_) ++groupStarts_[payment.group + 1];
    for (std::size_t g = 0; g < groupCount_; ++g) {
        largestGroupSize_ = std::max<std::size_t>(largestGroupSize_, groupStarts_[g + 1]);
        groupStarts_[g + 1] += groupStarts_[g];
    }
    memberRows_.resize(payments_.size());
    memberAmounts_.resize(payments_.size());
    memberOf_.resize(payments_.size());
    LargeVector<std::uint32_t> next(groupStarts_.begin(), groupStarts_.end() - 1);
    for (std::uint32_t p = 0; p < payments_.size(); ++p) {
        const std::uint32_t g = payments_[p].group;
        const std::uint32_t member = next[g]++;
        memberRows_[member] = payments_[p].row;
        memberAmounts_[member] = payments_[p].amount;
        memberOf_[p] = groupStarts_[g + 1] - groupStarts_[g] < 2 ? kAlone : member;
    }
    memberVendors_.assign(payments_.size(), 0);  // cell 0 for the members alone in their group
    memberCells_.resize(payments_.size());
}

// The search reads a member's texts straight from the cells noted here, where reading its row
// again would wait for the row's entry and the cell's span as well. The vendor cells are
// compared as copies in cells: compared in place, the first cell of each vendor would be fetched
// from anywhere in the file for every later member of that vendor.
void AmountGroups::readMemberCells(std::size_t beginPayment, std::size_t endPayment,
                                   VendorCellIds& cells, VendorId mark) {
    const auto rowCellsOf = [&](std::size_t p) { return table_.cellSpans(payments_[p].row); };
    for (std::size_t p = beginPayment; p < endPayment; ++p) {
        if (p + kVendorTextsAhead < endPayment)
            prefetchForRead(
                table_.text(cellOf(rowCellsOf(p + kVendorTextsAhead), columns_.vendor)).data());
        const std::uint32_t member = memberOf_[p];
        if (member == kAlone) continue;
        const PaymentCells found = paymentCellsOf(rowCellsOf(p), columns_);
        memberCells_[member] = found;
        memberVendors_[member] = cells.idOf(table_.text(found.vendor)).first | mark;
    }
}

std::vector<std::uint32_t> AmountGroups::numberVendorCells(VendorCellIds& firstCells,
                                                           const VendorCellIds& secondCells) {
    std::vector<std::uint32_t> wholeIdOfSecond(secondCells.size());
    for (std::uint32_t id = 0; id < secondCells.size(); ++id)
        wholeIdOfSecond[id] = firstCells.idOf(secondCells.key(id)).first;
    return wholeIdOfSecond;
}

void AmountGroups::identifyVendors(const VendorCellIds& cells, std::size_t firstRangeCells,
                                   std::span<const std::uint32_t> wholeIdOfSecond,
                                   std::span<const VendorKeyRun* const> keyRuns) {
    std::size_t keyBytes = 0;
    for (const VendorKeyRun* run : keyRuns) keyBytes += run->text.size();
    std::vector<VendorId> vendorOfCell(cells.size());
    vendors_.reserve(cells.size(), keyBytes);
    std::uint32_t id = 0;
    for (const VendorKeyRun* run : keyRuns) {
        std::uint32_t begin = 0;
        for (const std::uint32_t end : run->ends) {
            vendorOfCell[id++] =
                vendors_.idOf(std::string_view(run->text).substr(begin, end - begin));
            begin = end;
        }
    }
    // The vendors of both ranges' cell ids in one table, the second range's after the first's,
    // so that the members of the two ranges, which alternate group by group, take their vendor
    // with no branch on the range.
    std::vector<VendorId> vendorOfMarkedId;
    vendorOfMarkedId.reserve(firstRangeCells + wholeIdOfSecond.size());
    vendorOfMarkedId.assign(vendorOfCell.begin(),
                            vendorOfCell.begin() + static_cast<std::ptrdiff_t>(firstRangeCells));
    for (const std::uint32_t whole : wholeIdOfSecond)
        vendorOfMarkedId.push_back(vendorOfCell[whole]);
    if (vendorOfMarkedId.empty()) return;  // no payment shares its amount
    for (VendorId& vendor : memberVendors_)
        vendor = vendorOfMarkedId[(vendor & ~kSecondHalf) +
                                  (vendor & kSecondHalf ? firstRangeCells : 0)];
}

std::vector<PaymentKey> AmountGroups::keysOfGroupsHolding(std::span<const ResultPair> pairs) const {
    std::vector<std::uint32_t> memberOfRow(table_.rowCount(), kAlone);
    for (std::uint32_t m = 0; m < memberRows_.size(); ++m) memberOfRow[memberRows_[m]] = m;
    std::vector<std::size_t> holding;
    for (const ResultPair& pair : pairs) {
        const std::uint32_t member = memberOfRow[pair.rowA];
        if (member == kAlone) continue;
        holding.push_back(static_cast<std::size_t>(
            std::upper_bound(groupStarts_.begin(), groupStarts_.end(), member) -
            groupStarts_.begin() - 1));
    }
    std::sort(holding.begin(), holding.end());
    holding.erase(std::unique(holding.begin(), holding.end()), holding.end());
    std::size_t memberCount = 0;
    for (const std::size_t g : holding) memberCount += group(g).size();
    std::vector<PaymentKey> keys;
    keys.reserve(memberCount);
    for (const std::size_t g : holding) {
        const AmountGroup members = group(g);
        for (std::uint32_t m = 0; m < members.size(); ++m)
            keys.push_back({members.rows[m], g, members.vendors[m], true, members.cells[m],
                            members.amounts[m]});
    }
    return keys;
}

}  // namespace tessaline

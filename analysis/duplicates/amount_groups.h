// The payments of the table grouped by amount.
//
// A payment is a row with a readable amount of at least one cent. Payments group when their
// amounts are equal to the cent (amounts too large for whole cents: when their two-decimal
// texts are equal); the groups are numbered in order of first sight, and a group's members are
// its payments in file order, side by side with the groups before and after it. Only the members
// of groups of two or more can pair, so only they have their cells and vendors read (in large
// ledgers some 40 % of amounts occur once).
//
// The grouping is made in steps, each a pass over the payments or the members that keeps to a
// few arrays. groupPayments (shared_search.h) runs them in this order, some parts at once:
//   1. keepPayments over ranges of rows that do not overlap, then closeUpPayments;
//   2. groupByAmount;
//   3. sortIntoGroups;
//   4. readMemberCells over the two halves of the payments (the second marked kSecondHalf),
//      each into vendor cell ids of its own; then numberVendorCells, the vendor keys of all
//      those cells in runs (VendorKeyRun::make), and identifyVendors.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/duplicates/first_seen_ids.h"
#include "analysis/duplicates/group_fields.h"
#include "analysis/duplicates/pair_identity.h"
#include "analysis/duplicates/vendor_catalog.h"
#include "core/loaded_table.h"
#include "platform/memory/huge_pages.h"

namespace tessaline {

// The members of one amount group in file order: their rows, amounts, vendors and cells side by
// side, so that searching a group reads a few short arrays rather than rows spread over the file.
struct AmountGroup {
    std::span<const std::uint32_t> rows;
    std::span<const double> amounts;
    std::span<const VendorId> vendors;
    std::span<const PaymentCells> cells;
    std::uint32_t size() const { return static_cast<std::uint32_t>(rows.size()); }
};

// Ids of the distinct vendor cell texts of the members, in order of first sight.
using VendorCellIds = FirstSeenTexts;

// The vendor keys of a run of vendor cell ids, end to end: one block of text rather than one
// per key.
struct VendorKeyRun {
    std::string text;
    std::vector<std::uint32_t> ends;
    void make(const VendorCellIds& cells, std::uint32_t begin, std::uint32_t end);
};

class AmountGroups {
  public:
    // Payments of an absolute amount below ignoreBelow are left out, as if not payments.
    AmountGroups(const LoadedTable& table, const SearchColumns& columns, double ignoreBelow = 0);

    std::size_t paymentCount() const { return payments_.size(); }
    std::size_t groupCount() const { return groupStarts_.size() - 1; }
    std::size_t largestGroupSize() const { return largestGroupSize_; }
    VendorCatalog& vendors() { return vendors_; }
    const VendorCatalog& vendors() const { return vendors_; }

    AmountGroup group(std::size_t g) const {
        const std::size_t begin = groupStarts_[g];
        const std::size_t size = groupStarts_[g + 1] - begin;
        return {std::span<const std::uint32_t>(memberRows_).subspan(begin, size),
                std::span<const double>(memberAmounts_).subspan(begin, size), groupVendors(g),
                std::span<const PaymentCells>(memberCells_).subspan(begin, size)};
    }
    // Every member of the groups that hold one of the pairs' rows, its group standing for its
    // amount: what the pairs' ids are made from.
    std::vector<PaymentKey> keysOfGroupsHolding(std::span<const ResultPair> pairs) const;
    // The vendors of group g's members, for groups of two or more.
    std::span<const VendorId> groupVendors(std::size_t g) const {
        return std::span<const VendorId>(memberVendors_)
            .subspan(groupStarts_[g], groupStarts_[g + 1] - groupStarts_[g]);
    }
    // The cells of the member this far after group g's first, or of the last member.
    const PaymentCells* cellsAhead(std::size_t g, std::size_t ahead) const {
        return &memberCells_[std::min<std::size_t>(groupStarts_[g] + ahead,
                                                   memberCells_.size() - 1)];
    }

    // Step 1. Keeps the payments among the rows [beginRow, endRow), writes them from payment
    // beginRow on, and returns how many.
    std::uint32_t keepPayments(std::size_t beginRow, std::size_t endRow);
    // The payments kept for a range of rows.
    struct KeptPayments {
        std::size_t beginRow;
        std::uint32_t count;
    };
    // Moves the payments kept for ranges of rows together, the ranges in file order.
    void closeUpPayments(std::span<const KeptPayments> kept);

    // Step 2. Gives each payment the number of its group.
    void groupByAmount();

    // Step 3. Sorts the payments into their groups as members, keeping file order within each.
    void sortIntoGroups();

    // Step 4. Notes where the cells of the members among the payments [beginPayment,
    // endPayment) lie, and gives each the id of its vendor cell text in cells, marked with mark
    // (0 for the first half, kSecondHalf for the second).
    void readMemberCells(std::size_t beginPayment, std::size_t endPayment, VendorCellIds& cells,
                         VendorId mark);
    // Marks the vendor cell ids of the second of two ranges that readMemberCells read at once.
    static constexpr VendorId kSecondHalf = VendorId{1} << 31;
    // Gives the cells of secondCells ids in firstCells, which then holds the cells of both
    // ranges: the first range's cells keep theirs, new ones follow in order of first sight.
    // Returns the id in firstCells of each id of secondCells.
    static std::vector<std::uint32_t> numberVendorCells(VendorCellIds& firstCells,
                                                        const VendorCellIds& secondCells);
    // Gives every member its vendor in the catalog, from the vendor keys of the ids of cells
    // (made after numberVendorCells) in runs, in id order. firstRangeCells is how many ids the
    // first range gave, wholeIdOfSecond what numberVendorCells returned.
    void identifyVendors(const VendorCellIds& cells, std::size_t firstRangeCells,
                         std::span<const std::uint32_t> wholeIdOfSecond,
                         std::span<const VendorKeyRun* const> keyRuns);

  private:
    // One payment, in file order: 24 bytes, so that the passes over every payment read little.
    struct Payment {
        Payment() {}  // unset: payments are made in place, each written before it is read
        Payment(std::uint32_t inRow, double value, std::int64_t inCents)
            : row(inRow), group(0), amount(value), cents(inCents) {}
        std::uint32_t row;  // fits 32 bits as cell offsets do
        std::uint32_t group;
        double amount;
        std::int64_t cents;  // or kNoCents for amounts too large for whole cents
    };
    static_assert(sizeof(Payment) == 24);

    // Marks the payments alone in their group in memberOf_.
    static constexpr std::uint32_t kAlone = std::numeric_limits<std::uint32_t>::max();

    const LoadedTable& table_;
    const SearchColumns& columns_;
    double ignoreBelow_;
    LargeVector<Payment> payments_;
    VendorCatalog vendors_;
    std::uint32_t groupCount_ = 0;
    LargeVector<std::uint32_t> groupStarts_;  // by group: its first member; then the member count
    std::size_t largestGroupSize_ = 0;
    LargeVector<std::uint32_t> memberOf_;  // by payment: its member, or kAlone
    LargeVector<std::uint32_t>
        memberRows_;  // by member: its row, which fits 32 bits as cell offsets do
    LargeVector<double> memberAmounts_;      // by member
    LargeVector<VendorId> memberVendors_;    // by member, for the members of groups of two or more
    LargeVector<PaymentCells> memberCells_;  // the same
};

}  // namespace tessaline

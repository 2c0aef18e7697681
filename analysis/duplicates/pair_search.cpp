#include "analysis/duplicates/pair_search.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/memory/prefetch.h"

namespace tessaline {
namespace {

// Groups up to this size compare every pair directly; larger ones go by vendor.
constexpr std::size_t kDirectGroupSize = 64;
// Small groups are searched together up to this many members: enough that loading their fields
// keeps many fetches from memory in flight, few enough that the fields stay in the cache.
constexpr std::uint32_t kBatchSlots = 1024;
// How many members ahead a batch asks for their cells: about as many as it takes in the time
// memory takes to bring them.
constexpr std::size_t kMembersAhead = 48;

}  // namespace

PairSearch::PairSearch(const AmountGroups& groups, GroupFields& fields, const PairRules& rules,
                       SearchBudget& budget, DuplicateResultBuilder& out)
    : groups_(groups),
      vendors_(groups.vendors()),
      fields_(fields),
      rules_(rules),
      budget_(budget),
      out_(out) {}

std::size_t PairSearch::slotsNeeded(const AmountGroups& groups) {
    // A batch stops once it holds kBatchSlots members, so it may end with a group as large as
    // kDirectGroupSize past kBatchSlots - 1.
    return std::min(
        groups.paymentCount(),
        std::max<std::size_t>(groups.largestGroupSize(), kBatchSlots - 1 + kDirectGroupSize));
}

void PairSearch::run(std::size_t firstGroup, std::size_t endGroup) {
    // Without the complete join, similar vendors are found only by asking pair by pair, and each
    // group's fields are read as its pairs need them.
    if (!vendors_.joinComplete()) {
        for (std::size_t g = firstGroup; g < endGroup && !stopped(); ++g) {
            const AmountGroup group = groups_.group(g);
            if (group.size() < 2) continue;
            fields_.start(group.size());
            searchDirect(group, 0);
        }
        return;
    }
    for (std::size_t g = firstGroup; g < endGroup && !stopped();) {
        const AmountGroup group = groups_.group(g);
        if (group.size() > kDirectGroupSize) {
            searchByVendor(group);
            ++g;
        } else {
            g = searchBatch(g, endGroup);
        }
    }
}

// Small groups after a complete join, many at a time from g on, up to a large group or
// endGroup: the members some comparison will read are loaded together, so that the fetches of
// their rows from memory overlap rather than follow one another group by group. Returns the
// first group it left.
std::size_t PairSearch::searchBatch(std::size_t g, std::size_t endGroup) {
    batch_.clear();
    wanted_.clear();
    std::uint32_t slots = 0;
    for (; g < endGroup && slots < kBatchSlots; ++g) {
        const AmountGroup group = groups_.group(g);
        if (group.size() > kDirectGroupSize) break;
        if (group.size() < 2) continue;
        // The members' cells were written in file order, by both threads, so the memory system
        // cannot guess which come next.
        prefetchForRead(groups_.cellsAhead(g, kMembersAhead));
        batch_.push_back({g, slots});
        addComparedMembers(group, slots);
        slots += group.size();
    }
    fields_.start(slots);
    fields_.loadAll(wanted_);
    for (const auto& [batchGroup, firstSlot] : batch_) {
        if (stopped()) break;
        searchDirect(groups_.group(batchGroup), firstSlot);
    }
    return g;
}

// Lists for loading the members that share their vendor with another member or whose vendor
// has similar vendors: the members some comparison will read.
void PairSearch::addComparedMembers(const AmountGroup& group, std::uint32_t firstSlot) {
    for (std::uint32_t i = 0; i < group.size(); ++i) {
        const VendorId vendor = group.vendors[i];
        bool compared = vendors_.hasSimilar(vendor);
        for (std::uint32_t j = 0; j < group.size() && !compared; ++j)
            compared = j != i && group.vendors[j] == vendor;
        if (compared) wanted_.push_back({group.cells[i], firstSlot + i});
    }
}

// Every pair of the group in turn, but for pairs of different vendors of which one has no
// similar vendor after a complete join. The members' slots follow firstSlot in their order.
void PairSearch::searchDirect(const AmountGroup& group, std::uint32_t firstSlot) {
    const bool joinComplete = vendors_.joinComplete();
    for (std::uint32_t i = 0; i < group.size() && !stopped() && !givesNothingMore(group); ++i) {
        const VendorId vendorA = group.vendors[i];
        const bool mayHaveSimilar = !joinComplete || vendors_.hasSimilar(vendorA);
        for (std::uint32_t j = i + 1; j < group.size() && !stopped() && !givesNothingMore(group);
             ++j) {
            const VendorId vendorB = group.vendors[j];
            const bool sameVendor = vendorA == vendorB;
            if (!sameVendor && !(mayHaveSimilar && (!joinComplete || vendors_.hasSimilar(vendorB))))
                continue;
            compare(group, {i, firstSlot + i}, {j, firstSlot + j}, sameVendor);
        }
    }
}

// Large groups after a complete join: the members sorted by vendor, so that each member meets
// only the later members of its own vendor and of similar vendors, still in file order. A
// member's slot is where it stands in that order.
void PairSearch::searchByVendor(const AmountGroup& group) {
    fields_.start(group.size());
    byVendor_.clear();
    for (std::uint32_t m = 0; m < group.size(); ++m)
        byVendor_.push_back(ByVendor::of(group.vendors[m], m));
    sortByVendor(vendors_.size());
    slotOf_.resize(group.size());
    runEnds_.resize(group.size());
    for (std::uint32_t slot = group.size(); slot-- > 0;) {
        slotOf_[byVendor_[slot].member()] = slot;
        const bool lastOfRun =
            slot + 1 == group.size() || byVendor_[slot + 1].vendor() != byVendor_[slot].vendor();
        runEnds_[slot] = lastOfRun ? slot + 1 : runEnds_[slot + 1];
    }
    loadComparedMembers(group);
    for (std::uint32_t a = 0; a < group.size(); ++a) {
        if (stopped() || givesNothingMore(group)) return;
        const MemberSlot memberA{a, slotOf_[a]};
        const VendorId vendor = byVendor_[memberA.slot].vendor();
        if (!vendors_.hasSimilar(vendor)) {
            for (std::uint32_t slot = memberA.slot + 1;
                 slot < runEnds_[memberA.slot] && !stopped() && !givesNothingMore(group); ++slot)
                compare(group, memberA, {byVendor_[slot].member(), slot}, true);
            continue;
        }
        candidates_.clear();
        for (std::uint32_t slot = memberA.slot + 1; slot < runEnds_[memberA.slot]; ++slot)
            candidates_.push_back({byVendor_[slot].member(), slot});
        for (const VendorId other : vendors_.similarTo(vendor)) {
            const auto begin =
                std::lower_bound(byVendor_.begin(), byVendor_.end(), ByVendor::of(other, a + 1));
            for (auto b = begin; b != byVendor_.end() && b->vendor() == other; ++b)
                candidates_.push_back(
                    {b->member(), static_cast<std::uint32_t>(b - byVendor_.begin())});
        }
        std::sort(candidates_.begin(), candidates_.end(),
                  [](const MemberSlot& x, const MemberSlot& y) { return x.member < y.member; });
        for (const MemberSlot& b : candidates_) {
            if (stopped() || givesNothingMore(group)) return;
            compare(group, memberA, b, true);
        }
    }
}

// Sorts byVendor_, which is in member order, by vendor: a byte of the vendor a pass, each pass
// keeping the order of equal bytes, so each vendor's run stays in member order. A few passes
// over a group's members cost a fraction of sorting them by comparison.
void PairSearch::sortByVendor(std::size_t vendorCount) {
    constexpr int kDigitBits = 8;
    constexpr std::size_t kDigits = std::size_t{1} << kDigitBits;
    constexpr int kVendorShift = 32;
    sorted_.resize(byVendor_.size());
    for (int bit = 0; bit < 32 && (vendorCount - 1) >> bit != 0; bit += kDigitBits) {
        const auto digit = [&](ByVendor m) {
            return (m.key >> (kVendorShift + bit)) & (kDigits - 1);
        };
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
void PairSearch::loadComparedMembers(const AmountGroup& group) {
    wanted_.clear();
    for (std::uint32_t run = 0; run < byVendor_.size(); run = runEnds_[run]) {
        if (runEnds_[run] - run < 2 && !vendors_.hasSimilar(byVendor_[run].vendor())) continue;
        for (std::uint32_t slot = run; slot < runEnds_[run]; ++slot)
            wanted_.push_back({group.cells[byVendor_[slot].member()], slot});
    }
    fields_.loadAll(wanted_);
}

// Judges a pair by the rules; sameVendorKnown tells that the members' vendor ids are equal or
// the catalog's lists gave them as the same vendor.
void PairSearch::compare(const AmountGroup& group, MemberSlot a, MemberSlot b,
                         bool sameVendorKnown) {
    fields_.load(group.cells[a.member], a.slot);
    fields_.load(group.cells[b.member], b.slot);
    const PaymentFields fieldsA = fields_.fields(a.slot, group.vendors[a.member]);
    const PaymentFields fieldsB = fields_.fields(b.slot, group.vendors[b.member]);
    const auto verdict = sameVendorKnown ? judgeSameVendorPair(fieldsA, fieldsB, rules_, budget_)
                                         : judgePair(fieldsA, fieldsB, rules_, budget_);
    if (!verdict) return;
    out_.addPair(group.rows[a.member], group.rows[b.member], fields_.shownCells(a.slot, b.slot),
                 group.amounts[a.member], *verdict);
    if (!boundReached_ && out_.keepingMostValuable() && out_.size() >= kMaxReportedPairs) {
        boundReached_ = true;
        budget_.limitTo(std::max(budget_.spent(), kLeastStepsPastTheBound));
    }
}

}  // namespace tessaline

// The pair search over a range of amount groups: which members of a group to compare, and in
// what order. Each pair whose vendors may match is judged once, and the pairs of a group are
// reported in file order of their first member, then of their second.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "analysis/duplicates/amount_groups.h"
#include "analysis/duplicates/duplicate_result.h"
#include "analysis/duplicates/group_fields.h"
#include "analysis/duplicates/pair_rules.h"
#include "analysis/duplicates/search_budget.h"

namespace tessaline {

// Past the pair bound the search goes on to keep the most valuable pairs, for at most as many
// steps again as it took to reach it, and at least this many: a file with far more pairs than
// anyone reviews gets a second chance at better ones, not the whole budget.
inline constexpr std::uint64_t kLeastStepsPastTheBound = kSearchStepBudget / 20;

class PairSearch {
  public:
    // Reports into out the pairs that rules finds among groups, reading the members' fields
    // into fields, which needs slotsNeeded(groups) slots.
    PairSearch(const AmountGroups& groups, GroupFields& fields, const PairRules& rules,
               SearchBudget& budget, DuplicateResultBuilder& out);

    // The slots of GroupFields that any group or batch of small groups takes.
    static std::size_t slotsNeeded(const AmountGroups& groups);

    // Searches the groups [firstGroup, endGroup), until the budget runs out or out is full.
    void run(std::size_t firstGroup, std::size_t endGroup);

  private:
    // A member being compared: its member (in file order within its group) and its slot.
    struct MemberSlot {
        std::uint32_t member;
        std::uint32_t slot;
    };
    // A member of a large group with its vendor in one number that orders by vendor, then by
    // member: sorting such numbers takes one comparison each, where pairs take two.
    struct ByVendor {
        std::uint64_t key;
        static ByVendor of(VendorId vendor, std::uint32_t member) {
            return {std::uint64_t{vendor} << 32 | member};
        }
        VendorId vendor() const { return static_cast<VendorId>(key >> 32); }
        std::uint32_t member() const { return static_cast<std::uint32_t>(key); }
        auto operator<=>(const ByVendor&) const = default;
    };
    // A small group of a batch and the slot of its first member.
    struct BatchGroup {
        std::size_t group;
        std::uint32_t firstSlot;
    };

    bool stopped() const { return budget_.exhausted() || out_.full(); }
    // True once out keeps no more pairs of the group's amount; notes them as left out.
    bool givesNothingMore(const AmountGroup& group) {
        if (!out_.keepsNoneOf(group.amounts[0])) return false;
        out_.noteLeftOutUncounted(group.amounts[0]);
        return true;
    }
    std::size_t searchBatch(std::size_t g, std::size_t endGroup);
    void addComparedMembers(const AmountGroup& group, std::uint32_t firstSlot);
    void searchDirect(const AmountGroup& group, std::uint32_t firstSlot);
    void searchByVendor(const AmountGroup& group);
    void sortByVendor(std::size_t vendorCount);
    void loadComparedMembers(const AmountGroup& group);
    void compare(const AmountGroup& group, MemberSlot a, MemberSlot b, bool sameVendorKnown);

    const AmountGroups& groups_;
    const VendorCatalog& vendors_;
    GroupFields& fields_;
    const PairRules
        rules_;  // a copy on each side, read for every pair, apart from what the other side writes
    SearchBudget& budget_;
    DuplicateResultBuilder& out_;
    // Working space, kept from group to group.
    std::vector<BatchGroup> batch_;            // small groups searched together
    std::vector<GroupFields::Wanted> wanted_;  // members to load
    std::vector<ByVendor> byVendor_;           // by slot: a large group's members in vendor order
    std::vector<ByVendor> sorted_;             // the other buffer of sortByVendor
    std::vector<std::uint32_t> slotOf_;        // by member: its slot
    std::vector<std::uint32_t> runEnds_;       // by slot: the end of its vendor's run
    std::vector<MemberSlot> candidates_;
    bool boundReached_ = false;
};

}  // namespace tessaline

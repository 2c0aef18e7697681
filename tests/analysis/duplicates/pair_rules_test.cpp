#include "analysis/duplicates/pair_rules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "analysis/dates.h"
#include "analysis/duplicates/similarity.h"
#include "analysis/duplicates/text_keys.h"
#include "analysis/duplicates/vendor_catalog.h"

namespace tessaline {
namespace {

// A payment's cells as the table holds them.
struct Payment {
    const char* vendor;
    const char* invoice;
    const char* date;
};

// The fields the search would read of a payment, with the invoice key and letters they point to.
struct Read {
    Read(const Payment& payment, VendorCatalog& vendors)
        : vendor(vendors.idOf(vendorKey(payment.vendor))),
          invoice(invoiceKey(payment.invoice)),
          letters(letterCounts(invoice)) {
        if (const auto date = parseDate(payment.date, DateOrder::automatic)) day = dayNumber(*date);
    }
    PaymentFields fields() const { return {vendor, {invoice, letters}, day}; }

    VendorId vendor;
    std::string invoice;
    LetterCounts letters;
    std::optional<std::int64_t> day;
};

std::string describe(const std::optional<PairVerdict>& verdict) {
    if (!verdict) return "no pair";
    const std::string grade = gradeOf(verdict->reason) == Severity::high ? "high" : "medium";
    switch (verdict->reason) {
        case PairReason::sameInvoice:
            return "same invoice, " + grade;
        case PairReason::nearInvoice:
            return "near invoice, " + grade;
        case PairReason::withinDays:
            break;
    }
    return "within " + std::to_string(verdict->daysApart) + " days, " + grade;
}

// The verdict on a and b. Their vendors are joined up front when join is true; otherwise the
// join has no budget, and two different vendor keys are measured when the rules ask, as in a
// search whose join ran out of its budget.
std::string judge(const Payment& a, const Payment& b, std::int64_t dayLimit, bool join) {
    VendorCatalog vendors;
    const Read readA(a, vendors);
    const Read readB(b, vendors);
    SearchBudget joinBudget(join ? kSearchStepBudget : 0);
    vendors.findSimilarPairs(joinBudget);
    const PairRules rules{vendors, dayLimit};
    SearchBudget budget;
    const std::string verdict = describe(judgePair(readA.fields(), readB.fields(), rules, budget));
    // The entry point for pairs the catalog gives as one vendor must judge them alike.
    SearchBudget again;
    if (vendors.sameVendor(readA.vendor, readB.vendor, again).value_or(false)) {
        EXPECT_EQ(describe(judgeSameVendorPair(readA.fields(), readB.fields(), rules, again)),
                  verdict);
    }
    return verdict;
}

struct RuleCase {
    const char* name;
    Payment a;
    Payment b;
    std::int64_t dayLimit;
    const char* expected;
};

TEST(JudgePair, GradesByTheFirstRuleThatHolds) {
    const RuleCase cases[] = {
        // The invoice rules, which need both invoices.
        {"equal invoices pair whatever the dates",
         {"Atlas", "INV-2041", "2020-01-01"},
         {"Atlas", "inv 2041", "2024-06-30"},
         7,
         "same invoice, high"},
        {"one invoice holding the other is nearly identical",
         {"Atlas", "2041", "2020-01-01"},
         {"Atlas", "INV2041", "2024-06-30"},
         7,
         "near invoice, high"},
        {"invoices 80 % similar are nearly identical",
         {"Atlas", "12345", "2020-01-01"},
         {"Atlas", "12346", "2024-06-30"},
         7,
         "near invoice, high"},
        {"invoices 75 % similar fall to the date rule",
         {"Atlas", "1234", "2024-01-01"},
         {"Atlas", "1235", "2024-01-05"},
         7,
         "within 4 days, medium"},
        {"an empty invoice leaves the date rule",
         {"Atlas", "", "2024-01-03"},
         {"Atlas", "X-1", "2024-01-01"},
         7,
         "within 2 days, medium"},
        {"punctuation alone is no invoice",
         {"Atlas", "--", "2024-01-01"},
         {"Atlas", "--", "2024-01-01"},
         7,
         "within 0 days, medium"},
        // The date rule.
        {"dates at the day limit pair",
         {"Atlas", "", "2024-02-25"},
         {"Atlas", "", "2024-03-03"},
         7,
         "within 7 days, medium"},
        {"dates past the day limit do not",
         {"Atlas", "", "2024-02-25"},
         {"Atlas", "", "2024-03-04"},
         7,
         "no pair"},
        {"a day limit of 0 takes the same day",
         {"Atlas", "", "2024-01-01"},
         {"Atlas", "", "2024-01-01"},
         0,
         "within 0 days, medium"},
        {"a negative day limit takes nothing",
         {"Atlas", "", "2024-01-01"},
         {"Atlas", "", "2024-01-01"},
         -1,
         "no pair"},
        {"an unreadable date takes nothing",
         {"Atlas", "1", "2024-01-01"},
         {"Atlas", "2", "soon"},
         7,
         "no pair"},
        // The vendor rule, which comes before all others.
        {"company words do not count",
         {"Atlas Supplies Ltd.", "7", ""},
         {"the ATLAS supplies", "7", ""},
         7,
         "same invoice, high"},
        {"vendors 85 % similar match",
         {"Northwind Traders", "7", ""},
         {"Northwind Trader", "7", ""},
         7,
         "same invoice, high"},
        {"spaces do not count",
         {"Blue Peak Logistics", "7", ""},
         {"BluePeak Logistics", "7", ""},
         7,
         "same invoice, high"},
        {"vendors 75 % similar never pair",
         {"Acme Supplies", "7", "2024-01-01"},
         {"Acme Supply", "7", "2024-01-01"},
         7,
         "no pair"},
        {"two empty vendors are one",
         {"Inc.", "", "2024-01-01"},
         {"", "", "2024-01-01"},
         7,
         "within 0 days, medium"},
        {"an empty vendor matches no other",
         {"", "7", "2024-01-01"},
         {"A", "7", "2024-01-01"},
         7,
         "no pair"},
    };
    for (const RuleCase& c : cases) {
        for (const bool join : {true, false}) {
            SCOPED_TRACE(std::string(c.name) +
                         (join ? ", vendors joined" : ", no budget for the join"));
            EXPECT_EQ(judge(c.a, c.b, c.dayLimit, join), c.expected);
            EXPECT_EQ(judge(c.b, c.a, c.dayLimit, join), c.expected) << "in the other order";
        }
    }
}

TEST(JudgePair, ReportsNothingOnceTheBudgetRunsOut) {
    VendorCatalog vendors;
    // Keys of ten characters, which allow two edits and so are measured.
    const Read a({"Atlas", "INV-1002345", "2024-01-01"}, vendors);
    const Read b({"Atlas", "INV-1002346", "2024-01-01"}, vendors);
    SearchBudget joinBudget;
    vendors.findSimilarPairs(joinBudget);
    const PairRules rules{vendors, 7};
    // Too little to begin, then enough to begin but not to measure the invoices, whose verdict
    // (near invoice) the dates must not stand in for.
    for (const std::uint64_t steps : {kStepsPerComparison - 1, kStepsPerComparison + 1}) {
        SCOPED_TRACE(steps);
        SearchBudget budget(steps);
        EXPECT_EQ(describe(judgePair(a.fields(), b.fields(), rules, budget)), "no pair");
        EXPECT_TRUE(budget.exhausted());
    }
    SearchBudget budget;
    EXPECT_EQ(describe(judgePair(a.fields(), b.fields(), rules, budget)), "near invoice, high");
}

}  // namespace
}  // namespace tessaline

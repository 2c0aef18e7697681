/*
 * Checks the comparisons behind the thorough rules one at a time, with literal inputs and no
 * table: folded invoice keys, swaps and counters, bounded edit distance, amount relations and
 * placeholder vendors. The comparisons of two invoice numbers get keys that are already in lower
 * case and free of separators, whereas folding starts from the text as typed. Amounts are whole
 * cents.
 */
#include "analysis/thorough/invoice_forms.h"

#include <gtest/gtest.h>

#include "analysis/duplicates/text_keys.h"
#include "analysis/thorough/amount_relations.h"
#include "analysis/thorough/placeholder_vendors.h"

namespace tessaline {
namespace {

TEST(InvoiceForms, FoldingReadsLookAlikesAsDigitsAndDropsLeadingZeros) {
    struct Case {
        const char* text;
        const char* folded;
    };
    // Leading zeros are dropped in each part between separators, not just at the front:
    // FC-2023-0002559 loses the three zeros of its last part. A part made of zeros keeps one, so
    // a-00-b-00 becomes a, 0, 8 (read from b) and 0.
    for (const Case& c :
         {Case{"INV-10O5", "1nv1005"}, Case{"INV-001005", "1nv1005"}, Case{"inv 1005", "1nv1005"},
          Case{"FC-2023-0002559", "fc20232559"}, Case{"SB-2Z", "5822"}, Case{"0000", "0"},
          Case{"a-00-b-00", "a080"}, Case{"I/l/1", "111"}, Case{"", ""}})
        EXPECT_EQ(foldedInvoiceKey(c.text), c.folded) << c.text;
}

TEST(InvoiceForms, TellsWhichLookAlikeWasReadAsADigit) {
    const InvoiceFold letter = describeFold("inv10o5", "inv1005");
    EXPECT_EQ(letter.typed, 'o');
    EXPECT_EQ(letter.readAs, '0');
    // The letter is found whichever argument holds it.
    EXPECT_EQ(describeFold("inv1005", "inv1oo5").typed, 'o');
    EXPECT_EQ(describeFold("inv001005", "inv1005").typed, 0);  // leading zeros
}

TEST(InvoiceForms, SwapsCountersAndSpecificKeys) {
    struct Case {
        const char* a;
        const char* b;
        bool swap;
        bool counter;
    };
    // No pair sets both flags, since a swap rules out a counter. A step of 89, from 4410 to 4499,
    // still counts as a counter, and equal keys are neither.
    for (const Case& c : {
             Case{"inv1234", "inv1324", true, false},
             Case{"inv1234", "inv1243", true, false},  // a swap at the end is no counter
             Case{"inv1234", "inv1235", false, true},
             Case{"rent41204", "rent41205", false, true},
             Case{"inv4410", "inv4499", false, true},
             Case{"inv4410", "inv4510", false, false},  // a hundred apart: a typo
             Case{"inv12345", "inv123451", false, false},
             Case{"ab12", "cd13", false, false},
             Case{"inv1234", "inv1234", false, false},
             Case{"abc", "abc", false, false},
         }) {
        EXPECT_EQ(differByOneSwap(c.a, c.b), c.swap) << c.a << " " << c.b;
        EXPECT_EQ(differByCounter(c.a, c.b), c.counter) << c.a << " " << c.b;
    }
    for (const char* key : {"1", "100", "01", "inv12", "abcdefgh"})
        EXPECT_FALSE(isSpecificInvoiceKey(key)) << key;
    // Four digits among letters are enough in bp3310a, while eight letters without a digit fail
    // above.
    for (const char* key : {"inv123456", "20240012", "bp3310a"})
        EXPECT_TRUE(isSpecificInvoiceKey(key)) << key;
}

TEST(InvoiceForms, ASwapIsOneEdit) {
    SearchBudget budget;
    EXPECT_EQ(withinSwapEditDistance("inv583920", "inv593820", 1, budget), false);
    EXPECT_EQ(withinSwapEditDistance("inv583920", "inv538920", 1, budget), true);
    EXPECT_EQ(withinSwapEditDistance("abcdef", "badcfe", 2, budget), false);
    EXPECT_EQ(withinSwapEditDistance("abcdef", "badcfe", 3, budget), true);
    EXPECT_EQ(withinSwapEditDistance("", "ab", 2, budget), true);
    SearchBudget none(0);
    EXPECT_EQ(withinSwapEditDistance("abcdef", "abcxef", 1, none), std::nullopt);
}

TEST(AmountRelations, TaxAddedAndOneCent) {
    // The order of the two amounts does not matter, but negative or equal amounts give no rate.
    EXPECT_EQ(addedTaxRate(10000, 12000), 20);
    EXPECT_EQ(addedTaxRate(12000, 10000), 20);
    EXPECT_EQ(addedTaxRate(123457, 146914), 19);  // 1,234.57 + 19 % = 1,469.14
    EXPECT_EQ(addedTaxRate(123457, 146915), 19);  // a cent of rounding either way
    EXPECT_EQ(addedTaxRate(10000, 13000), std::nullopt);
    EXPECT_EQ(addedTaxRate(10000, 10000), std::nullopt);
    EXPECT_EQ(addedTaxRate(-10000, -12000), std::nullopt);
    EXPECT_TRUE(oneCentApart(100, 101));
    EXPECT_FALSE(oneCentApart(100, 102));
}

TEST(PlaceholderVendors, KnowsTheUsualPlaceholdersInSeveralLanguages) {
    for (const char* cell : {"", "  ", "N/A", "n.a.", "Various", "SUNDRY", "Not applicable", "Cash",
                             "Varios", "Diverse", "-", "其他", "Разные"})
        EXPECT_TRUE(isPlaceholderVendor(cell, vendorKey(cell))) << cell;
    // A placeholder word inside a longer name does not count, and neither does a name merely
    // because it is in another script.
    for (const char* cell : {"Northwind Traders", "Cash & Carry Wholesale", "Various Artists Ltd",
                             "Москва Логистик", "北京物流"})
        EXPECT_FALSE(isPlaceholderVendor(cell, vendorKey(cell))) << cell;
}

}  // namespace
}  // namespace tessaline

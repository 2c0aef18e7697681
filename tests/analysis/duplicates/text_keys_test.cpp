/*
 * Pins down the keys under which vendors and invoices are compared, and the distance and
 * similarity measured on such texts. The expected values are written out by hand, so a change to
 * the key rules or to the similarity formula shows up here as a changed literal.
 */
#include "analysis/duplicates/text_keys.h"

#include <gtest/gtest.h>

namespace tessaline {
namespace {

struct KeyCase {
    const char* text;
    const char* expected;
};

TEST(VendorKey, DropsPunctuationAndCompanyWordsAnywhere) {
    // Words such as "the", "and" and "co" go wherever they stand, and a name made of nothing else
    // gives an empty key.
    const KeyCase cases[] = {
        {"Atlas Supplies Ltd", "atlas supplies"},
        {"Atlas Supplies", "atlas supplies"},
        {"Northwind Traders Inc.", "northwind traders"},
        {"The Blue & Green Co.", "blue green"},
        {"Smith and Sons", "smith sons"},
        {"Company Ltd", ""},
        {"Inc.", ""},
        {"", ""},
        {"  ACME   GmbH  ", "acme"},
        // Accented letters drop out and split the word; U+212A (Kelvin) lower-cases to k and
        // U+0130 to i with a combining dot, which separates words.
        {"Caf\xC3\xA9 Noir", "caf noir"},
        {"\xE2\x84\xAA"
         "elvin Labs",
         "kelvin labs"},
        {"\xC4\xB0stanbul Tekstil", "i stanbul tekstil"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(vendorKey(c.text), c.expected);
        // Appended after other keys, which stay as they are.
        std::string keys = "acme co";
        // The existing text ends in "co", itself a dropped word, and no separator is added: "Atlas
        // Supplies" gives "acme coatlas supplies". Cleaning the whole string again would change
        // that beginning.
        appendVendorKey(c.text, keys);
        EXPECT_EQ(keys, std::string("acme co") + c.expected);
    }
}

TEST(InvoiceKey, KeepsOnlyLowerCaseLettersAndDigits) {
    // Unlike in a vendor key, dropped characters leave no space behind, so the combining dot of
    // U+0130 vanishes and "i5" remains.
    const KeyCase cases[] = {
        {"INV-2041", "inv2041"},    {"inv 2041", "inv2041"}, {"#7781", "7781"},
        {"\xE2\x84\xAA-12", "k12"}, {"\xC4\xB0-5", "i5"},    {"\xE2\x80\x94", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(invoiceKey(c.text), c.expected);
    }
}

TEST(EditDistance, CountsUtf16CodeUnits) {
    EXPECT_EQ(editDistance("", ""), 0u);
    EXPECT_EQ(editDistance("abc", ""), 3u);
    EXPECT_EQ(editDistance("kitten", "sitting"), 3u);
    EXPECT_EQ(editDistance("co55", "co56"), 1u);
    // The accented letter is two bytes in UTF-8 but one UTF-16 unit, so replacing it is one edit.
    EXPECT_EQ(editDistance("caf\xC3\xA9", "cafe"), 1u);
    // U+1F600 takes two UTF-16 code units.
    EXPECT_EQ(editDistance("\xF0\x9F\x98\x80", ""), 2u);
}

TEST(TextSimilarity, ComparesTheInvoiceKeyForms) {
    // One minus the distance over the longer key's length: one edit in four characters gives 0.75.
    EXPECT_DOUBLE_EQ(textSimilarity("co55", "co56"), 0.75);
    EXPECT_NEAR(textSimilarity("bp3310", "bp3310a"), 6.0 / 7.0, 1e-12);
    // Turning "y" into "ies" takes three edits, and the longer key has 13 characters.
    EXPECT_NEAR(textSimilarity("atlassupplies", "atlassupply"), 1.0 - 3.0 / 13.0, 1e-12);
    EXPECT_DOUBLE_EQ(textSimilarity("ABC", ""), 0.0);
    EXPECT_DOUBLE_EQ(textSimilarity("A-1", "a1"), 1.0);
    EXPECT_DOUBLE_EQ(textSimilarity("12345", "12346"), 0.8);
    EXPECT_DOUBLE_EQ(textSimilarity("Blue Peak Logistics", "BluePeak Logistics"), 1.0);
}

}  // namespace
}  // namespace tessaline

/*
 * Checks how column headers become keys: first the reduction of one header to its bare key, then
 * the choice of distinct keys for a whole header row. The table covers blanks, repeats, reserved
 * words and clashes between them, and a large input covers long runs of clashes.
 */
#include "intake/column_keys.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace tessaline {
namespace {

using Strings = std::vector<std::string>;

TEST(HeaderKey, TrimsLowerCasesAndKeepsLettersAndDigits) {
    EXPECT_EQ(headerKey("Vendor Name"), "vendorname");
    EXPECT_EQ(headerKey("Invoice No."), "invoiceno");
    // The bytes C2 A0 are a no-break space, which is trimmed like an ordinary one.
    EXPECT_EQ(headerKey(" \xC2\xA0Paid On "), "paidon");
    EXPECT_EQ(headerKey("amount_2"), "amount2");
    EXPECT_EQ(headerKey("Montant (\xE2\x82\xAC)"), "montant");
    // The bytes E2 84 AA are the Kelvin sign, whose lower case is a plain k. The literal is split
    // because the e of "ey" would otherwise be read as another hex digit.
    EXPECT_EQ(headerKey("\xE2\x84\xAA"
                        "ey"),
              "key");
    EXPECT_EQ(headerKey(""), "");
}

struct KeysCase {
    const char* name;
    Strings headers;
    Strings expected;
};

// Blank headers give "column" plus the position counted from 1, reserved words the same with an
// underscore. In "clash skips keys in use" the second "column" would be column_2, which the first
// "Prototype" holds; column_3 and column_4 are in use as well, so it ends at column_5.
TEST(MakeColumnKeys, GivesEveryColumnADistinctKey) {
    const KeysCase cases[] = {
        {"repeated and blank headers",
         {"Vendor", "", "Vendor", "Prototype"},
         {"vendor", "column2", "vendor_2", "column_4"}},
        {"repeats after trimming", {"Amount", " amount "}, {"amount", "amount_2"}},
        {"third of three", {"a", "A", "a."}, {"a", "a_2", "a_3"}},
        {"blank third header", {"x", "y", ""}, {"x", "y", "column3"}},
        {"reserved words", {"constructor", "PROTOTYPE"}, {"column_1", "column_2"}},
        {"header that looks generated", {"", "Column 1"}, {"column1", "column1_2"}},
        // A suffixed key meeting a reserved-word key: the later column moves on.
        {"suffix meets reserved word",
         {"Column", "column", "Prototype", "COLUMN"},
         {"column", "column_2", "column_3", "column_4"}},
        {"clash skips keys in use",
         {"Column", "Prototype", "column", "Prototype", "column"},
         {"column", "column_2", "column_5", "column_4", "column_3"}},
        {"clash avoids a later column's key",
         {"column", "Prototype", "column", "COLUMN", "Prototype"},
         {"column", "column_2", "column_4", "column_3", "column_5"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Strings keys = makeColumnKeys(c.headers);
        EXPECT_EQ(keys, c.expected);
        // Checks distinctness apart from the expected list, so a mistaken duplicate in the table
        // would fail too.
        EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), keys.size());
    }
}

TEST(MakeColumnKeys, ManyClashesStayDistinct) {
    // Each later "column" header clashes with a reserved-word key; every clash must resume the
    // suffix count rather than walk past all the taken keys again.
    Strings headers{"column"};
    headers.insert(headers.end(), 5000, "prototype");
    headers.insert(headers.end(), 5000, "column");
    const Strings keys = makeColumnKeys(headers);
    EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), keys.size());
    // Index 0 is "column" and the reserved words at 1 to 5000 hold column_2 to column_5001. The
    // first repeat, at index 5001, therefore gets column_5002, and the last, at index 10000, gets
    // column_10001.
    EXPECT_EQ(keys[5001], "column_5002");
    EXPECT_EQ(keys.back(), "column_10001");
}

}  // namespace
}  // namespace tessaline

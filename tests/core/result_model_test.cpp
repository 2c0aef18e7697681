/*
 * Checks the two building blocks of a result: texts filled from a pattern, which can give back the
 * values put into them, and TableRows, which keeps rows of cells of differing length. Patterns are
 * filled either by name in one call or through a prepared TemplatePattern. Rows are added whole or
 * piece by piece through a RowWriter, which must be ended before the rows are read.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/analysis_result.h"
#include "core/table_rows.h"

namespace tessaline {
namespace {

using Strings = std::vector<std::string>;
using Pairs = std::vector<std::pair<std::string, std::string>>;

TEST(FillTemplate, FillsKnownNamesAndRemembersWhereTheyWent) {
    struct Case {
        std::string pattern;
        std::string text;
        Pairs arguments;
    };
    const std::string far(70'000, 'x');
    // Unknown names and an unclosed brace stay as they are. At most three places are filled, so a
    // fourth {a} is left in the text.
    const std::vector<Case> cases = {
        {"{vendor}: possible duplicate", "Acme: possible duplicate", {{"vendor", "Acme"}}},
        {"rows {a} and {b}", "rows 2 and 4", {{"a", "2"}, {"b", "4"}}},
        {"{a}{unknown}", "2{unknown}", {{"a", "2"}}},
        {"{a}{a}{a}{a}", "222{a}", {{"a", "2"}, {"a", "2"}, {"a", "2"}}},
        {"open { only", "open { only", {}},
        // Names past the first 64 KiB of a pattern cannot be remembered, so they stay unfilled.
        {far + "{a}", far + "{a}", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern.substr(0, 40));
        const FilledTemplate filled =
            fillTemplate(c.pattern, {{"a", "2"}, {"b", "4"}, {"vendor", "Acme"}});
        EXPECT_EQ(filled.text, c.text);
        EXPECT_EQ(filled.textTemplate.argumentsIn(filled.text), c.arguments);
    }
}

TEST(TemplatePattern, TakesTheValuesInTheOrderOfItsNamesWhereverTheyStand) {
    const TemplatePattern pattern("rows {a} and {b}, {b} again, {other} left", {"b", "a"});
    for (int round = 0; round < 2; ++round) {  // a pattern is read once and filled many times
        // Values follow the name list {"b", "a"}, so b is 4 and a is 2; the arguments read back
        // follow the text instead, with b twice.
        const FilledTemplate filled = pattern.fill({"4", "2"});
        EXPECT_EQ(filled.text, "rows 2 and 4, 4 again, {other} left");
        EXPECT_EQ(filled.textTemplate.argumentsIn(filled.text),
                  (Pairs{{"a", "2"}, {"b", "4"}, {"b", "4"}}));
    }
}

TEST(TableRows, KeepsEachRowsCellsInOrder) {
    TableRows rows = {{"2 & 4", "Acme"}, {}};
    TableRows::RowWriter written(rows, 64);
    written.put("INV-1").put(" / ").put("INV-2").endCell();
    // Ending a cell with nothing put into it adds an empty cell.
    written.endCell().end();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (Strings{"2 & 4", "Acme"}));
    EXPECT_TRUE(rows[1].empty());
    EXPECT_EQ(rows[2].strings(), (Strings{"INV-1 / INV-2", ""}));
    EXPECT_EQ(rows.back().front(), "INV-1 / INV-2");
    EXPECT_THROW(rows.at(3), std::out_of_range);

    Strings all;
    for (const auto row : rows)
        for (const std::string_view cell : row) all.emplace_back(cell);
    EXPECT_EQ(all, (Strings{"2 & 4", "Acme", "INV-1 / INV-2", ""}));

    rows.assign(2, {"r"});
    EXPECT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1], Strings{"r"});
}

TEST(TableRows, AWrittenRowKeepsWhatItPutWhateverRoomItWasGiven) {
    const std::string longCell(300, 'v');
    // The row needs 24 + 300 characters, so 0 and 8 are too little room and 1000 is ample; the
    // result must not differ.
    for (const std::size_t room : {0, 8, 1000}) {
        SCOPED_TRACE(room);
        TableRows rows = {{"before"}};
        TableRows::RowWriter row(rows, room);
        // The largest 64-bit unsigned value, 20 digits long.
        row.putNumber(2).put(" & ").putNumber(18446744073709551615u).endCell();
        row.put(longCell).endCell().endCell();
        row.end();
        // A row added afterwards shows that the writer left the table's end in order.
        rows.push_back({"after"});
        ASSERT_EQ(rows.size(), 3u);
        EXPECT_EQ(rows[0], Strings{"before"});
        EXPECT_EQ(rows[1], (Strings{"2 & 18446744073709551615", longCell, ""}));
        EXPECT_EQ(rows[2], Strings{"after"});
    }
}

}  // namespace
}  // namespace tessaline

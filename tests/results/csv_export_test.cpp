/*
 * Checks how a result table becomes CSV text and how its title becomes a file name. Header and
 * body cells alike get a guard against being read as formulas and then the quoting CSV needs.
 * Review decisions, when given, add a status and a note to each row.
 */
#include "results/csv_export.h"

#include <gtest/gtest.h>

#include <vector>

namespace tessaline {
namespace {

struct CellCase {
    const char* cell;
    const char* expected;
};

TEST(CsvCell, GuardsFormulasThenQuotes) {
    // The apostrophe goes in before the quotes, so it ends up inside them: -4,820.00 gains it for
    // its minus sign, then is quoted for its comma. Only the first character calls for the guard,
    // so a=b stays as it is.
    const CellCase cases[] = {
        {"", ""},
        {"plain", "plain"},
        {"=SUM(A1)", "'=SUM(A1)"},
        {"@home", "'@home"},
        {"+1", "'+1"},
        {"-4,820.00", "\"'-4,820.00\""},
        {"4,820.00", "\"4,820.00\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"cr\rhere", "\"cr\rhere\""},
        {"\tindented", "'\tindented"},
        {"\rstart", "\"'\rstart\""},
        {"a=b", "a=b"},
        {"caf\xC3\xA9", "caf\xC3\xA9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        EXPECT_EQ(csvCell(c.cell), c.expected);
    }
}

TEST(TableCsv, WritesEveryRowWithCrlfAfterEachLine) {
    ResultTable table;
    table.title = "Possible duplicate payments";
    table.columns = {"Rows", "=Why"};
    // The second row has fewer cells than there are columns and is written as it stands, without a
    // comma to fill it up.
    table.rows = {{"2 & 4", "a,b"}, {"short"}};
    EXPECT_EQ(tableCsv(table), "Rows,'=Why\r\n2 & 4,\"a,b\"\r\nshort\r\n");
    table.rows.clear();
    EXPECT_EQ(tableCsv(table), "Rows,'=Why\r\n");
}

TEST(TableCsv, AReviewAddsEachRowsStatusAndNoteGuardedLikeEveryCell) {
    ResultTable table;
    table.columns = {"Rows", "Why"};
    table.rows = {{"2 & 4", "Same"}, {"3 & 5", "Same"}, {"6 & 7", "Near"}};
    const Decision recovered{1, ReviewStatus::recovered, "=HYPERLINK(\"x\")", 129050, "ann", "t"};
    const Decision dismissed{2, ReviewStatus::dismissed, "two bills, \"real\"", {}, "bob", "t"};
    // Decisions match rows by position. The null one stands for an undecided row, written as Open
    // with an empty note.
    const std::vector<const Decision*> decisions{&recovered, nullptr, &dismissed};
    EXPECT_EQ(tableCsv(table, decisions),
              "Rows,Why,Status,Note\r\n"
              "2 & 4,Same,\"Recovered (1,290.50)\",\"'=HYPERLINK(\"\"x\"\")\"\r\n"
              "3 & 5,Same,Open,\r\n"
              "6 & 7,Near,Not a duplicate,\"two bills, \"\"real\"\"\"\r\n");
    // An empty list adds no columns, not even their headers.
    EXPECT_EQ(tableCsv(table, {}), tableCsv(table));
}

TEST(FileSlug, MakesTheSuggestedName) {
    EXPECT_EQ(fileSlug("Possible duplicate payments"), "possible-duplicate-payments");
    // A run of other characters becomes one dash, and none is left at either end. Letters outside
    // ASCII count as such characters, so the ï splits the word.
    EXPECT_EQ(fileSlug("  --Ünïcode & Co. 2024!! "), "n-code-co-2024");
    EXPECT_EQ(fileSlug("!!!"), "");
    ResultTable table;
    table.title = "Possible duplicate payments";
    EXPECT_EQ(csvFileName(table), "tessaline-possible-duplicate-payments.csv");
    table.title = "?";
    // A title that leaves an empty slug still gives a file name.
    EXPECT_EQ(csvFileName(table), "tessaline-.csv");
}

}  // namespace
}  // namespace tessaline

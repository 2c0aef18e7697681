#include "results/csv_export.h"

#include <gtest/gtest.h>

namespace tessaline {
namespace {

struct CellCase {
    const char* cell;
    const char* expected;
};

TEST(CsvCell, GuardsFormulasThenQuotes) {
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
    table.rows = {{"2 & 4", "a,b"}, {"short"}};
    EXPECT_EQ(tableCsv(table), "Rows,'=Why\r\n2 & 4,\"a,b\"\r\nshort\r\n");
    table.rows.clear();
    EXPECT_EQ(tableCsv(table), "Rows,'=Why\r\n");
}

TEST(FileSlug, MakesTheSuggestedName) {
    EXPECT_EQ(fileSlug("Possible duplicate payments"), "possible-duplicate-payments");
    EXPECT_EQ(fileSlug("  --Ünïcode & Co. 2024!! "), "n-code-co-2024");
    EXPECT_EQ(fileSlug("!!!"), "");
    ResultTable table;
    table.title = "Possible duplicate payments";
    EXPECT_EQ(csvFileName(table), "tessaline-possible-duplicate-payments.csv");
    table.title = "?";
    EXPECT_EQ(csvFileName(table), "tessaline-.csv");
}

}  // namespace
}  // namespace tessaline

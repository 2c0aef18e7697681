/*
 * Checks the CSV reader from delimiter choice to finished rows. Tables of small texts pin down how
 * quotes, line ends and blank lines are treated, and generated texts test the row limit from both
 * sides. Results are compared as nested lists of strings, so a failure shows the cells.
 */
#include "intake/csv/csv_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/failures.h"
#include "tests/support/grid_rows.h"

namespace tessaline {
namespace {

using Rows = testing_support::GridRows;

struct DelimiterCase {
    const char* name;
    std::string text;
    char expected;
};

TEST(DetectDelimiter, CountsOutsideQuotesInTheFirstEightLines) {
    const DelimiterCase cases[] = {
        {"semicolons", "a;b\n1;2", ';'},
        {"tie goes to the comma", "a;b\n1,5;2,5", ','},
        {"tie of semicolon and tab", "a;b\tc", ';'},
        {"tabs", "a\tb\tc\n1\t2\t3", '\t'},
        {"quoted commas do not count", "\"x,y\";z\n\"p,q\";r", ';'},
        {"doubled quotes keep the state", "\"a\"\"b,c\";d;e", ';'},
        {"no delimiter at all", "abc", ','},
        {"only the first 8 lines count", std::string(8, '\n') + "a\tb\tc\td", ','},
        {"the 8th line counts", std::string(7, '\n') + "a\tb", '\t'},
        {"CRLF lines", "a;b\r\n1;2\r\n", ';'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(detectDelimiter(c.text), c.expected);
    }
}

struct SplitCase {
    const char* name;
    // A std::string with an explicit length can carry the NUL byte that one case needs.
    std::string text;
    Rows expected;
};

// Quotes switch quoting on and off anywhere in a field, so ab"c,d"e is the single cell abc,de. One
// CR is dropped at the end of a row, after the quotes have been removed: with a CR both inside and
// after the quotes the inner one stays, but with only the inner one it is the one that goes. A row
// closed by the end of the text loses its CR too.
TEST(ReadCsvRows, SplitsRowsAndCellsWithQuotes) {
    const SplitCase cases[] = {
        {"LF and CRLF give the same rows",
         "a,b\r\n1,2\n3,4\r\n",
         {{"a", "b"}, {"1", "2"}, {"3", "4"}}},
        {"no final line feed", "a,b\n1,2", {{"a", "b"}, {"1", "2"}}},
        {"a lone CR does not end a row", "a,b\r1,2", {{"a", "b\r1", "2"}}},
        {"CR inside a cell stays", "a\r,b\r\n", {{"a\r", "b"}}},
        {"only the last cell loses one CR", "a,b\r\r\n", {{"a", "b\r"}}},
        {"doubled quotes inside quotes", "\"He said \"\"no\"\"\",2", {{"He said \"no\"", "2"}}},
        {"quoted cell spans lines", "\"line one\nline two\",3", {{"line one\nline two", "3"}}},
        {"quotes open mid-field", "ab\"c,d\"e,f", {{"abc,de", "f"}}},
        {"quotes at field start then text", "\"ab\"cd,e", {{"abcd", "e"}}},
        {"doubled quote outside quotes", "a\"\"b,c", {{"ab", "c"}}},
        {"empty quoted cell", "\"\",x", {{"", "x"}}},
        {"unclosed quote takes the rest", "a,\"b\nc,d\n", {{"a", "b\nc,d\n"}}},
        {"unclosed quote at the very end", "a,\"", {{"a", ""}}},
        {"blank lines and delimiter-only lines dropped",
         "a,b\n\n,,,\n \t, \n1,2\n",
         {{"a", "b"}, {"1", "2"}}},
        {"quoted white space is blank", "a\n\" \"\n", {{"a"}}},
        {"trailing delimiter gives an empty cell", "a,b,\n", {{"a", "b", ""}}},
        {"cells are not trimmed", " a , b \n", {{" a ", " b "}}},
        {"semicolon file keeps decimal commas", "a;b\n1,5;2\n", {{"a", "b"}, {"1,5", "2"}}},
        {"quoted last cell before CRLF", "a,\"b\"\r\nc,d", {{"a", "b"}, {"c", "d"}}},
        {"the CR after the quotes is the one dropped", "\"b\r\"\r\n", {{"b\r"}}},
        {"a CR at the end of quoted text before LF is dropped", "\"b\r\"\n", {{"b"}}},
        {"a CR after the quotes that does not end the line stays", "\"b\"\rx,y", {{"b\rx", "y"}}},
        {"quoted cell, CR, end of text", "a,\"b\"\r", {{"a", "b"}}},
        {"quoted cell holding delimiters and line feeds", "\"1,2\n3\",x\n", {{"1,2\n3", "x"}}},
        {"NUL bytes are ordinary characters",
         std::string("a\0,b", 4),
         {{std::string("a\0", 2), "b"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(testing_support::gridRows(readCsvRows(c.text)), c.expected);
    }
}

// Builds a header and numbered rows whose amounts run from 0 to dataRows - 1. The blankLines text
// follows each data row.
std::string rowsOfText(std::size_t dataRows, const std::string& blankLines = "") {
    std::string text = "vendor,amount\n";
    for (std::size_t i = 0; i < dataRows; ++i) text += "v," + std::to_string(i) + "\n" + blankLines;
    return text;
}

TEST(ReadCsvRows, AcceptsAHeaderAnd200000DataRows) {
    // Each data row is followed by an empty line and a line with only a comma. That makes 600001
    // lines but 200001 rows, so the dropped lines must not count towards the limit.
    const CellGrid grid = readCsvRows(rowsOfText(200000, "\n,\n"));
    EXPECT_EQ(grid.rowCount(), 200001u);
    // The header is row 0, so row 200000 is the last data row, and its amount is 199999 because
    // the amounts start at 0.
    EXPECT_EQ(grid.cell(200000, 1), "199999");
}

TEST(ReadCsvRows, RefusesTheRowAfterThat) {
    try {
        readCsvRows(rowsOfText(200001));
        // Reached only when nothing was thrown. An exception of another type passes the handler
        // and fails the test as well.
        FAIL() << "no error";
    } catch (const InputError& error) {
        EXPECT_STREQ(error.what(), "The file has more than 200000 rows.");
    }
}

}  // namespace
}  // namespace tessaline

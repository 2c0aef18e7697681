/*
 * Checks how readTable turns a file's bytes and name into a LoadedTable, and which files it
 * refuses with which message. The tests pass small literal files, or generated ones that sit at or
 * just past a limit, and look at headers, column keys, row values and row numbers. Refusals go
 * through inputErrorOf, which turns the exception into text, and whole rows through rowValues,
 * which looks each value up by its column key.
 */
#include "intake/read_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/failures.h"
#include "core/tool_definition.h"

namespace tessaline {
namespace {

using Strings = std::vector<std::string>;

// A file that is read without error gives "(no error)", so a missing refusal shows up as a plain
// text mismatch. Exceptions other than InputError pass through and fail the test.
std::string inputErrorOf(std::string_view bytes, const std::string& name,
                         std::size_t maxBytes = kDefaultMaxFileBytes) {
    try {
        readTable(bytes, name, maxBytes);
    } catch (const InputError& error) {
        return error.what();
    }
    return "(no error)";
}

Strings rowValues(const LoadedTable& table, std::size_t row) {
    Strings values;
    for (const std::string& key : table.columnKeys())
        values.emplace_back(table.row(row).value(key));
    return values;
}

struct RefusalCase {
    const char* name;
    std::string bytes;
    std::string fileName;
    std::size_t maxBytes;
    const char* message;
};

TEST(ReadTable, RefusesWithTheUserMessage) {
    // Despite its name this is one byte over the limit; the test after this one covers the exact
    // size.
    const std::string atLimit(kUserFileMaxBytes + 1, 'a');
    // Some cases fix which check wins: an empty .xlsx is reported as empty rather than as a broken
    // workbook, and OLD.XLS is refused by its name although its bytes are good CSV. The limit of 5
    // bytes shows that the message rounds down to whole megabytes.
    const RefusalCase cases[] = {
        {"empty", "", "pay.csv", kDefaultMaxFileBytes, "The file is empty."},
        {"empty workbook name", "", "pay.xlsx", kDefaultMaxFileBytes, "The file is empty."},
        {"one byte over 20 MB", atLimit, "pay.csv", kUserFileMaxBytes,
         "The file is larger than 20 MB."},
        {"default limit", std::string(kDefaultMaxFileBytes + 1, 'a'), "pay.csv",
         kDefaultMaxFileBytes, "The file is larger than 15 MB."},
        {"limit not a whole MB", "abcdef", "pay.csv", 5, "The file is larger than 0 MB."},
        {"old Excel", "vendor,amount\nx,1\n", "OLD.XLS", kDefaultMaxFileBytes,
         "Old .xls files are not supported. Save the file as .xlsx or .csv."},
        {"header only", "vendor,amount\n", "pay.csv", kDefaultMaxFileBytes,
         "The file needs a header row and at least one data row."},
        {"header and a blank line", "vendor,amount\n , \n\n", "pay.csv", kDefaultMaxFileBytes,
         "The file needs a header row and at least one data row."},
        {"only blank lines", "\n\n", "pay.csv", kDefaultMaxFileBytes,
         "The file needs a header row and at least one data row."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(inputErrorOf(c.bytes, c.fileName, c.maxBytes), c.message);
    }
}

TEST(ReadTable, AcceptsAFileOfExactlyTheLimit) {
    std::string bytes = "vendor,amount\nx,1\n";
    // The padding forms a last line of spaces only, which is blank and so adds no row.
    bytes.resize(kUserFileMaxBytes, ' ');
    EXPECT_EQ(readTable(bytes, "pay.csv", kUserFileMaxBytes).rowCount(), 1u);
}

TEST(ReadTable, ReadsEveryNonWorkbookNameAsCsv) {
    // Only the last extension counts, so data.xls.csv is not taken for old Excel. The tab is found
    // from the content, whatever the name.
    for (const char* name : {"data.txt", "data.tsv", "data", "data.xls.csv", "data.xlsb"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(readTable("a\tb\n1\t2\n", name).columnKeys(), (Strings{"a", "b"}));
    }
    // The workbook signature needs more than 4 bytes.
    EXPECT_EQ(readTable("PK\n1", "data.csv").headers(), Strings{"PK"});
}

TEST(ReadTable, BuildsTheSampleTable) {
    const std::string_view sample = toolDefinition().inputs[0].sampleCsv;
    const LoadedTable table = readTable(sample, "sample-pay.csv");
    EXPECT_EQ(table.fileName(), "sample-pay.csv");
    EXPECT_EQ(table.sheetName(), std::nullopt);
    EXPECT_EQ(table.columnKeys(), (Strings{"vendor", "invoice", "date", "amount", "payment"}));
    ASSERT_EQ(table.rowCount(), 9u);
    EXPECT_EQ(rowValues(table, 0),
              (Strings{"Northwind Traders", "INV-2041", "2026-09-02", "4820.00", "P-881"}));
    // The header is row 1, so the ninth data row has number 10.
    EXPECT_EQ(table.row(8).rowNumber(), 10u);
    EXPECT_EQ(table.row(8).value("vendor"), "Delta Cleaning");
}

TEST(ReadTable, NumbersRowsAmongNonBlankRowsOnly) {
    // The header is row 1 and A is row 2; the line holding a lone comma is blank and takes no
    // number, so B is row 3.
    const LoadedTable table = readTable("\n\nvendor,amount\n\nA,1\n,\n\nB,2\n", "pay.csv");
    ASSERT_EQ(table.rowCount(), 2u);
    EXPECT_EQ(table.row(0).rowNumber(), 2u);
    EXPECT_EQ(table.row(1).rowNumber(), 3u);
    EXPECT_EQ(table.row(1).value("vendor"), "B");
}

TEST(ReadTable, TrimsPadsAndCutsRowsToTheHeader) {
    // The escaped bytes are a no-break space and an ideographic space in UTF-8, and both must be
    // trimmed like ordinary spaces.
    const LoadedTable table = readTable(
        " Vendor , Amount \n"
        "  Atlas \xC2\xA0,  4820.00 \xE3\x80\x80\n"
        "Short\n"
        "Long,1,extra,cells\n"
        ",,beyond\n",
        "pay.csv");
    EXPECT_EQ(table.headers(), (Strings{"Vendor", "Amount"}));
    ASSERT_EQ(table.rowCount(), 4u);
    EXPECT_EQ(rowValues(table, 0), (Strings{"Atlas", "4820.00"}));
    EXPECT_EQ(rowValues(table, 1), (Strings{"Short", ""}));
    EXPECT_EQ(rowValues(table, 2), (Strings{"Long", "1"}));
    // Text only beyond the last header column still makes a row, with all values empty.
    EXPECT_EQ(rowValues(table, 3), (Strings{"", ""}));
    EXPECT_EQ(table.row(3).rowNumber(), 5u);
}

TEST(ReadTable, KeepsEmptyHeadersAndGivesThemKeys) {
    const LoadedTable table = readTable("Vendor,,Vendor,Prototype\n1,2,3,4\n", "pay.csv");
    EXPECT_EQ(table.headers(), (Strings{"Vendor", "", "Vendor", "Prototype"}));
    // An empty header is named by its position, and a repeated one gets a suffix. Prototype does
    // not become "prototype" but falls back to its position too, here with an underscore.
    EXPECT_EQ(table.columnKeys(), (Strings{"vendor", "column2", "vendor_2", "column_4"}));
    EXPECT_EQ(table.row(0).value("vendor_2"), "3");
}

TEST(ReadTable, DecodesLatin1AndUtf16Files) {
    // A lone E9 byte is not valid UTF-8, so the text has to be read as Latin-1. The semicolon is
    // the delimiter, which keeps 1,50 in one cell.
    const LoadedTable latin1 = readTable("Vendor;Amount\nCaf\xE9;1,50\n", "pay.csv");
    EXPECT_EQ(latin1.row(0).value("vendor"), "Caf\xC3\xA9");
    EXPECT_EQ(latin1.row(0).value("amount"), "1,50");

    // The explicit length of 16 keeps the NUL bytes, at the first of which the string would
    // otherwise end. The literal is split before the 1 because \01 would be read as a single
    // escape.
    const std::string utf16(
        "\xFF\xFE"
        "V\0\t\0A\0\n\0\xE9\0\t\0"
        "1\0",
        16);
    const LoadedTable wide = readTable(utf16, "pay.tsv");
    EXPECT_EQ(wide.columnKeys(), (Strings{"v", "a"}));
    EXPECT_EQ(wide.row(0).value("v"), "\xC3\xA9");
}

TEST(ReadTable, RefusesHeaderRowsOfMoreThanAMillionColumns) {
    // One v and 1048575 commas make 1048576 columns, the most that is accepted.
    const std::string atLimit = "v" + std::string(1048575, ',') + "\nx\n";
    const LoadedTable table = readTable(atLimit, "pay.csv");
    EXPECT_EQ(table.columnKeys().size(), 1048576u);
    EXPECT_EQ(table.columnKeys().back(), "column1048576");
    const std::string wider = "v" + std::string(1048576, ',') + "\nx\n";
    EXPECT_EQ(inputErrorOf(wider, "pay.csv"), "The file has more than 1048576 columns.");
    // Data rows may be wider: their extra cells are dropped.
    EXPECT_EQ(readTable("v\nx" + std::string(20000, ',') + "\n", "pay.csv").rowCount(), 1u);
}

TEST(ReadTable, RefusesTooManyCsvRows) {
    std::string text = "vendor,amount\n";
    // The loop includes 200000, so it writes 200001 data rows, one too many.
    for (int i = 0; i <= 200000; ++i) text += "v,1\n";
    EXPECT_EQ(inputErrorOf(text, "pay.csv", kUserFileMaxBytes),
              "The file has more than 200000 rows.");
}

}  // namespace
}  // namespace tessaline

/*
 * Checks how the bytes of an XLSX workbook become rows of text, mostly with small archives built
 * in memory. The helpers wrap row markup in a sheet and the sheet in a ZIP; the reader returns a
 * sheet name and a grid, which is flattened to nested strings and compared with literal rows. Bad
 * input is compared by its exact user message. Separate tests cover the steps that choose columns,
 * date styles and date text, and the later ones go through readTable, which adds headers, column
 * keys and the row limit.
 */
#include "intake/xlsx/xlsx_reader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "core/failures.h"
#include "intake/read_table.h"
#include "intake/xlsx/cell_values.h"
#include "intake/xlsx/workbook_parts.h"
#include "tests/support/grid_rows.h"
#include "tests/support/input_error_of.h"
#include "tests/support/zip_builder.h"

namespace tessaline {
namespace {

using testing_support::inputErrorOf;
using testing_support::ZipBuilder;
using Rows = testing_support::GridRows;

// The sheet refers to rId1, but most tests add no relationships part, so the reader falls back to
// xl/worksheets/sheet1.xml, the name under which workbook() stores its sheet.
constexpr std::string_view kWorkbook =
    R"(<workbook xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
    R"(<sheets><sheet name="Payments" sheetId="1" r:id="rId1"/></sheets></workbook>)";

// The rows go in verbatim, so callers escape their own text and can also pass markup that is meant
// to be refused.
std::string sheetXml(std::string_view rows) {
    return "<?xml version=\"1.0\"?><worksheet><sheetData>" + std::string(rows) +
           "</sheetData></worksheet>";
}

// A workbook of stored parts: the workbook, the given sheet XML and any other parts.
std::string workbook(std::string_view sheet,
                     std::vector<std::pair<std::string, std::string>> parts = {},
                     std::string_view workbookXml = kWorkbook) {
    // Extra parts are stored after the standard ones, and a later entry of the same name replaces
    // an earlier one when the archive is opened.
    ZipBuilder builder;
    builder.stored("xl/workbook.xml", std::string(workbookXml));
    builder.stored("xl/worksheets/sheet1.xml", std::string(sheet));
    for (auto& [name, data] : parts) builder.stored(name, data);
    return builder.build();
}

// Indices 0 to 3: a plain text, three runs joined as "Atlas Supplies" (the middle run is just the
// space), a named and a numeric character reference, and CDATA whose angle brackets must survive
// as text. Index 4 is already out of range.
constexpr std::string_view kSharedStrings =
    R"(<sst><si><t>Vendor</t></si><si><r><t>Atlas</t></r><r><t xml:space="preserve"> </t></r><r><t>Supplies</t></r></si>)"
    R"(<si><t>A &amp; B &#x4E2D;</t></si><si><t><![CDATA[<raw>]]></t></si></sst>)";

// A cell's s attribute is a position in cellXfs, not a numFmtId: s="2" means format 164. Positions
// 1 to 3 are dates or times. Position 4 has its letters in quotes, position 5 has them in a colour
// tag and after a backslash, and position 6 has an id that is no number, so none of those three
// may count as a date.
constexpr std::string_view kStyles =
    R"(<styleSheet><numFmts>)"
    R"(<numFmt numFmtId="164" formatCode="yyyy\-mm\-dd"/>)"
    R"(<numFmt numFmtId="165" formatCode="hh:mm"/>)"
    R"(<numFmt numFmtId="166" formatCode="&quot;Total&quot; 0.00"/>)"
    R"(<numFmt numFmtId="167" formatCode="[Red]0.00;\d0"/>)"
    R"(</numFmts><cellXfs count="7"><xf numFmtId="0"/><xf numFmtId="14"/><xf numFmtId="164"/>)"
    R"(<xf numFmtId="165"/><xf numFmtId="166"/><xf numFmtId="167"/><xf numFmtId="x"/></cellXfs></styleSheet>)";

TEST(ReadXlsxRows, TurnsEveryKindOfCellIntoText) {
    // The first row looks up shared strings: spaces around an index are ignored, and 4 and -1 give
    // empty text. In the second, only the value 1 makes a boolean TRUE, so "true" and a missing
    // value are FALSE, while an error becomes empty and 1E-3 stays as written. In the third, a
    // date style turns 45000.75 into a day without its time, applies even to a t="str" cell, and
    // leaves text that is no serial number alone.
    const std::string rows =
        R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v> 1 </v></c><c r="C1" t="s"><v>2</v></c>)"
        R"(<c r="D1" t="s"><v>3</v></c><c r="E1" t="s"><v>4</v></c><c r="F1" t="s"><v>-1</v></c></row>)"
        R"(<row><c t="inlineStr"><is><t>in</t><r><t>line</t></r></is></c><c t="b"><v>1</v></c><c t="b"><v>true</v></c>)"
        R"(<c t="b"/><c t="e"><v>#N/A</v></c><c><v>1290.5</v></c><c t="n"><v>1E-3</v></c><c/></row>)"
        R"(<row><c r="A3" s="1"><v>45000</v></c><c r="B3" s="2"><v>45000.75</v></c><c r="C3" s="3"><v>0.5</v></c>)"
        R"(<c r="D3" s="4"><v>12.5</v></c><c r="E3" s="5"><v>45000</v></c><c r="F3" s="1"><v>2024-01-05</v></c>)"
        R"(<c r="G3" s="1" t="str"><v>45000</v></c><c r="H3" s="6"><v>45000</v></c><c r="I3" s="1"/></row>)";
    const std::string bytes =
        workbook(sheetXml(rows), {{"xl/sharedStrings.xml", std::string(kSharedStrings)},
                                  {"xl/styles.xml", std::string(kStyles)}});
    const XlsxSheet sheet = readXlsxRows(bytes);
    EXPECT_EQ(sheet.name, "Payments");
    // Blank cells at the end of a row are kept, so the rows have 6, 8 and 9 cells.
    EXPECT_EQ(testing_support::gridRows(sheet.grid),
              (Rows{
                  {"Vendor", "Atlas Supplies", "A & B \xE4\xB8\xAD", "<raw>", "", ""},
                  {"inline", "TRUE", "FALSE", "FALSE", "", "1290.5", "1E-3", ""},
                  {"2023-03-15", "2023-03-15", "1899-12-30", "12.5", "45000", "2024-01-05",
                   "2023-03-15", "45000", ""},
              }));
}

TEST(ReadXlsxRows, PlacesCellsByReferenceOrAfterThePreviousOne) {
    // Only the letters of a reference count: A5 and C5 fill the first row of the grid. In the
    // third row "5A" has no leading letters, so its cell goes after B, and the second B1
    // overwrites the first. XFE is one column past the last and is dropped. The final two rows
    // hold only a space or nothing, and neither becomes a row.
    const std::string rows =
        R"(<row><c r="A5"><v>a</v></c><c r="C5"><v>c</v></c></row>)"
        R"(<row><c><v>1</v></c><c><v>2</v></c><c><v>3</v></c></row>)"
        R"(<row><c r="B1"><v>b</v></c><c r="5A"><v>after b</v></c><c r="B1"><v>replaced</v></c></row>)"
        R"(<row><c r="XFD1"><v>last</v></c><c r="XFE1"><v>gone</v></c></row>)"
        R"(<row><c r="A9"><v> </v></c></row><row/>)";
    const std::string bytes = workbook(sheetXml(rows));
    const Rows read = testing_support::gridRows(readXlsxRows(bytes).grid);
    // The checks below index the rows, so a wrong count has to end the test here.
    ASSERT_EQ(read.size(), 4u);
    EXPECT_EQ(read[0], (std::vector<std::string>{"a", "", "c"}));
    EXPECT_EQ(read[1], (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(read[2], (std::vector<std::string>{"", "replaced", "after b"}));
    // XFD is 24 * 676 + 6 * 26 + 4 = 16384 counting from one, so the row is padded with empty
    // cells up to index 16383.
    EXPECT_EQ(read[3].size(), 16384u);
    EXPECT_EQ(read[3].back(), "last");
}

TEST(ReadXlsxRows, MatchesElementsByLocalName) {
    // Every element of the sheet carries a prefix while the workbook part has none, so a
    // comparison of full element names would find no rows here.
    const std::string sheet =
        R"(<x:worksheet xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><x:sheetData>)"
        R"(<x:row><x:c r="A1" t="inlineStr"><x:is><x:t>Vendor</x:t></x:is></x:c></x:row>)"
        R"(<x:row><x:c r="A2"><x:v>7</x:v></x:c></x:row></x:sheetData></x:worksheet>)";
    const std::string bytes = workbook(sheet);
    EXPECT_EQ(testing_support::gridRows(readXlsxRows(bytes).grid), (Rows{{"Vendor"}, {"7"}}));
}

TEST(ReadXlsxRows, FollowsTheFirstSheetsRelationship) {
    // rId2 comes first and points at the sheet stored by default, so taking the first relationship
    // instead of the matching Id would read "sheet1". The target is relative to xl/ and its ".."
    // has to be resolved.
    const std::string rels =
        R"(<Relationships><Relationship Id="rId2" Target="worksheets/sheet1.xml"/>)"
        R"(<Relationship Id="rId1" Target="worksheets/../worksheets/payments.xml"/></Relationships>)";
    // A target with a leading slash counts from the root of the archive, so xl/ must not be put in
    // front of it.
    const std::string absolute =
        R"(<Relationships><Relationship Id="rId1" Target="/xl/elsewhere.xml"/></Relationships>)";
    const std::string other = sheetXml(R"(<row><c t="inlineStr"><is><t>other</t></is></c></row>)");
    const std::string first = sheetXml(R"(<row><c t="inlineStr"><is><t>sheet1</t></is></c></row>)");

    const std::string relative = workbook(
        first, {{"xl/_rels/workbook.xml.rels", rels}, {"xl/worksheets/payments.xml", other}});
    EXPECT_EQ(testing_support::gridRows(readXlsxRows(relative).grid), (Rows{{"other"}}));
    const std::string rooted =
        workbook(first, {{"xl/_rels/workbook.xml.rels", absolute}, {"xl/elsewhere.xml", other}});
    EXPECT_EQ(testing_support::gridRows(readXlsxRows(rooted).grid), (Rows{{"other"}}));
    // With no relationship for rId1 the reader falls back to sheet1.xml.
    const std::string unmatched = workbook(
        first, {{"xl/_rels/workbook.xml.rels",
                 R"(<Relationships><Relationship Id="rId9" Target="x.xml"/></Relationships>)"}});
    EXPECT_EQ(testing_support::gridRows(readXlsxRows(unmatched).grid), (Rows{{"sheet1"}}));
    // Once a relationship matches, its target is binding: the part it names is absent, and the
    // reader reports that instead of falling back to the sheet1.xml that is there.
    const std::string missing = workbook(first, {{"xl/_rels/workbook.xml.rels", rels}});
    EXPECT_EQ(inputErrorOf([&] { readXlsxRows(missing); }),
              "The XLSX file is missing xl/worksheets/payments.xml.");
}

TEST(ReadXlsxRows, ReadsThe1904DateSystemAndUnnamedSheets) {
    // Serial 0 is 1904-01-01 under this date system and would be 1899-12-30 without it. The flag
    // is accepted in upper case, and a sheet element with neither name nor relationship still
    // yields a sheet, called Sheet1.
    const std::string bytes = workbook(
        sheetXml(R"(<row><c s="1"><v>0</v></c></row>)"), {{"xl/styles.xml", std::string(kStyles)}},
        R"(<workbook><workbookPr date1904="TRUE"/><sheets><sheet/></sheets></workbook>)");
    const XlsxSheet sheet = readXlsxRows(bytes);
    EXPECT_EQ(sheet.name, "Sheet1");
    EXPECT_EQ(testing_support::gridRows(sheet.grid), (Rows{{"1904-01-01"}}));
}

// One refused workbook and the whole message expected for it; name only labels a failure.
struct RefusalCase {
    const char* name;
    std::string bytes;
    const char* message;
};

TEST(ReadXlsxRows, RefusesWithTheUserMessage) {
    const std::string ok = sheetXml("<row><c><v>1</v></c></row>");
    // Each case spoils one thing in an otherwise readable workbook, except the last, which is no
    // archive at all. The declaration check ignores case and context: "<!doctype" in a comment and
    // "<!EnTiTy" in CDATA are refused although an XML parser would treat both as plain content.
    const RefusalCase cases[] = {
        {"no workbook part", ZipBuilder().stored("xl/worksheets/sheet1.xml", ok).build(),
         "The XLSX file is missing xl/workbook.xml."},
        {"no sheet element", workbook(ok, {}, "<workbook><sheets/></workbook>"),
         "No worksheet was found in this XLSX file."},
        {"no sheet part", ZipBuilder().stored("xl/workbook.xml", std::string(kWorkbook)).build(),
         "The XLSX file is missing xl/worksheets/sheet1.xml."},
        {"document type", workbook("<!DOCTYPE x [<!ENTITY a \"b\">]>" + ok),
         "The XLSX file contains unsupported XML declarations."},
        {"lower-case doctype in a comment", workbook("<!-- <!doctype x> -->" + ok),
         "The XLSX file contains unsupported XML declarations."},
        {"entity in CDATA",
         workbook(
             sheetXml("<row><c t=\"inlineStr\"><is><t><![CDATA[<!EnTiTy]]></t></is></c></row>")),
         "The XLSX file contains unsupported XML declarations."},
        {"broken shared strings",
         workbook(ok, {{"xl/sharedStrings.xml", "<sst><si><t>a</si></sst>"}}),
         "The XLSX file contains invalid shared strings."},
        {"broken sheet", workbook("<worksheet><row></worksheet>"),
         "The XLSX file contains invalid first worksheet."},
        {"broken workbook", workbook(ok, {}, "<workbook>"),
         "The XLSX file contains invalid workbook metadata."},
        {"not a zip", "PK\x03\x04 but nothing more",
         "This XLSX file is not a valid ZIP-based workbook."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(inputErrorOf([&] { readXlsxRows(c.bytes); }), c.message);
    }
}

TEST(ReadXlsxRows, ParsesPartsThatStartWithAByteOrderMark) {
    // The mark stands before the XML declaration, which XML allows only at the very start of a
    // document, so it has to be skipped before parsing.
    const std::string bytes = workbook("\xEF\xBB\xBF" + sheetXml("<row><c><v>1</v></c></row>"));
    EXPECT_EQ(testing_support::gridRows(readXlsxRows(bytes).grid), (Rows{{"1"}}));
}

// The indices below limit that readDateStyles finds date styles, for a styles part read as it
// is and with a processing instruction in its root, which sends it to the tree parser.
std::pair<std::vector<std::int64_t>, std::vector<std::int64_t>> dateStylesBothWays(
    std::string_view styles, std::int64_t limit) {
    std::string parsed(styles);
    // The first '>' ends the root's start tag only because the styles passed in begin with the
    // root element. After an XML declaration the instruction would land outside the root.
    parsed.insert(parsed.find('>') + 1, "<?tree?>");
    std::pair<std::vector<std::int64_t>, std::vector<std::int64_t>> found;
    // The address of the vector being filled also selects the variant: first takes the styles
    // unchanged, second the ones with the instruction.
    for (auto* out : {&found.first, &found.second}) {
        const std::string bytes =
            ZipBuilder()
                .stored("xl/styles.xml", out == &found.first ? std::string(styles) : parsed)
                .build();
        ZipArchive archive = openArchive(bytes);
        const DateStyles dates = readDateStyles(archive);
        // Starting at -1 makes a negative index that is wrongly taken for a date style show up in
        // the result.
        for (std::int64_t style = -1; style < limit; ++style)
            if (dates.contains(style)) out->push_back(style);
    }
    return found;
}

TEST(ReadDateStyles, FindsTheSameStylesStreamedOrAsATree) {
    struct Case {
        const char* name;
        std::string styles;
        std::vector<std::int64_t> expected;
    };
    // In the second case a custom format defined after the styles still applies, and id 14 stays a
    // date although the part redefines it as "0". In the third, numbering runs through nested
    // elements: ids 0, 22 and 47 get positions 0, 1 and 2, and the sibling cellXfs that follows
    // adds nothing.
    const Case cases[] = {
        {"built-in and custom formats", std::string(kStyles), {1, 2, 3}},
        {"a custom format after the styles, and a built-in id redefined",
         R"(<styleSheet><cellXfs><xf numFmtId="14"/><xf numFmtId="170"/></cellXfs>)"
         R"(<numFmts><numFmt numFmtId="170" formatCode="d/m"/><numFmt numFmtId="14" formatCode="0"/></numFmts></styleSheet>)",
         {0, 1}},
        {"only the first cellXfs, with the xf elements at any depth in it",
         R"(<styleSheet><x:cellXfs><xf numFmtId="0"><xf numFmtId="22"/></xf><cellXfs><xf numFmtId="47"/></cellXfs>)"
         R"(</x:cellXfs><cellXfs><xf numFmtId="14"/></cellXfs></styleSheet>)",
         {1, 2}},
        {"no cellXfs", R"(<styleSheet><xf numFmtId="14"/></styleSheet>)", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Ten is more than the number of styles in any case, so a position wrongly found past the
        // last style is seen too.
        const auto [streamed, parsed] = dateStylesBothWays(c.styles, 10);
        EXPECT_EQ(streamed, c.expected);
        EXPECT_EQ(parsed, c.expected);
    }
}

TEST(ColumnIndexFromRef, ReadsTheLeadingLetters) {
    // Indices are zero-based and letters may be of either case. No leading letter gives -1, which
    // tells the reader to place the cell after the previous one. XFE1 gives 16384, the first index
    // past the sheet, and a very long run of letters stops at 1048576.
    const std::pair<const char*, std::int64_t> cases[] = {
        {"A1", 0},       {"Z9", 25}, {"AA1", 26}, {"xfd7", 16383},
        {"XFE1", 16384}, {"5A", -1}, {"", -1},    {"ZZZZZZZZZZ1", 1048576},
    };
    for (const auto& [reference, expected] : cases) {
        SCOPED_TRACE(reference);
        EXPECT_EQ(columnIndexFromRef(reference), expected);
    }
}

TEST(SerialToDateText, CountsDaysFromTheBase) {
    struct Case {
        const char* text;
        bool use1904;
        const char* expected;
    };
    // Day 0 is 1899-12-30, so 60 is 1900-02-28 and 61 is 1900-03-01, with no 29 February between
    // them. Fractions round down, also below zero: -0.5 falls on 1899-12-29. A value within a hair
    // of the next day, 0.99999999999, counts as that day, while 45000.99 does not. Text that is no
    // number, or a serial past the year 9999, comes back unchanged.
    const Case cases[] = {
        {"1", false, "1899-12-31"},
        {"60", false, "1900-02-28"},
        {"61", false, "1900-03-01"},
        {"45000", false, "2023-03-15"},
        {" 45000.99 ", false, "2023-03-15"},
        {"-1", false, "1899-12-29"},
        {"-0.5", false, "1899-12-29"},
        {"0", true, "1904-01-01"},
        {"2958465", false, "9999-12-31"},
        {"2958467", false, "2958467"},
        {"abc", false, "abc"},
        {"1e3", false, "1902-09-26"},
        {"0.99999999999", false, "1899-12-31"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(serialToDateText(c.text, c.use1904), c.expected);
    }
}

TEST(ReadTable, ReadsWorkbooksByNameOrSignature) {
    // The header is written with spaces around it and must come out trimmed.
    const std::string bytes = workbook(sheetXml(
        R"(<row><c t="inlineStr"><is><t> Vendor </t></is></c><c t="inlineStr"><is><t>Amount</t></is></c></row>)"
        R"(<row><c t="inlineStr"><is><t>Atlas</t></is></c><c><v>4820</v></c></row>)"));
    // The last two names do not promise this format, so those files are recognised by their
    // content.
    for (const char* name : {"Report.XLSX", "report.xlsm", "old.xls", "data.csv"}) {
        SCOPED_TRACE(name);
        const LoadedTable table = readTable(bytes, name);
        EXPECT_EQ(table.sheetName(), "Payments");
        EXPECT_EQ(table.headers(), (std::vector<std::string>{"Vendor", "Amount"}));
        // The header reads "Amount", but the value is looked up by the lower-case key.
        EXPECT_EQ(table.row(0).value("amount"), "4820");
    }
}

TEST(ReadTable, RefusesWorkbooksOfMoreThan200000Rows) {
    std::string rows = R"(<row><c t="inlineStr"><is><t>Vendor</t></is></c></row>)";
    // With the header this makes exactly 200000 rows, the most allowed. rowCount() leaves the
    // header out and so gives 199999; the row added below is the 200001st.
    for (int i = 0; i < 199999; ++i) rows += "<row><c><v>1</v></c></row>";
    EXPECT_EQ(readTable(workbook(sheetXml(rows)), "pay.xlsx").rowCount(), 199999u);
    rows += "<row><c><v>1</v></c></row>";
    EXPECT_EQ(inputErrorOf([&] { readTable(workbook(sheetXml(rows)), "pay.xlsx"); }),
              "The file has more than 200000 rows.");
}

std::string fixture(const char* name) {
    // Binary mode keeps line-ending bytes inside the archive unchanged. A file that cannot be
    // opened gives an empty string, so a wrong fixture path shows up as a refused workbook.
    std::ifstream in(std::string(TESSALINE_XLSX_FIXTURES) + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ReadTable, ReadsWorkbooksWrittenByASpreadsheetLibrary) {
    // Written by python3-openpyxl (inline strings, real date cells, deflated parts), and the
    // same rewritten with shared strings as spreadsheet applications store them.
    for (const char* name : {"openpyxl_inline.xlsx", "openpyxl_shared.xlsx"}) {
        SCOPED_TRACE(name);
        const LoadedTable table = readTable(fixture(name), name);
        EXPECT_EQ(table.sheetName(), "Ledger");
        EXPECT_EQ(table.columnKeys(),
                  (std::vector<std::string>{"vendor", "invoice", "date", "amount", "paid"}));
        ASSERT_EQ(table.rowCount(), 4u);
        // Copies the five cells of a row into strings, so that a whole row is compared at once.
        const auto row = [&](std::size_t i) {
            std::vector<std::string> values;
            for (std::size_t c = 0; c < 5; ++c) values.emplace_back(table.row(i).cell(c));
            return values;
        };
        EXPECT_EQ(row(0), (std::vector<std::string>{"Atlas Supplies Ltd", "INV-7781", "2026-09-05",
                                                    "1290.5", "TRUE"}));
        EXPECT_EQ(row(1), (std::vector<std::string>{"Northwind Traders", "2041", "2026-09-02",
                                                    "4820", "FALSE"}));
        // The literal is split because a hex escape takes in every hex digit after it: "\xAF"
        // directly before "code" would swallow the c. The date and paid cells of this row are
        // blank and must read as empty text.
        EXPECT_EQ(row(2), (std::vector<std::string>{"Caf\xC3\xA9 \xC3\x9C"
                                                    "n\xC3\xAF"
                                                    "code & Co",
                                                    "A/1", "", "-12.25", ""}));
        EXPECT_EQ(row(3),
                  (std::vector<std::string>{"Cedar Office", "CO-55", "1999-12-31", "0.1", "TRUE"}));
    }
}

}  // namespace
}  // namespace tessaline

namespace tessaline {
namespace {

using TableCells = std::vector<std::vector<std::string>>;

// Copies a table's cells, as wide as its header. The row is added before its cells, so a row
// always counts, even if it had no columns.
TableCells tableCells(const LoadedTable& table) {
    TableCells cells;
    for (std::size_t r = 0; r < table.rowCount(); ++r) {
        cells.emplace_back();
        for (std::size_t c = 0; c < table.headers().size(); ++c)
            cells.back().emplace_back(table.row(r).cell(c));
    }
    return cells;
}

// A table needs only the header's width; cells reaching far right are left out on the way in,
// and a row whose only text lies past the width is still a row.
TEST(ReadXlsxRows, ATableOfRowsReachingXfdIsTheSameWithoutTheirPadding) {
    // The header is two columns wide. The third row has text only in XFD, and in the fifth the
    // text in XFC comes after a blank XFD, yet both must remain as rows. In the fourth a blank
    // replaces "gone" in a column that the table leaves out anyway.
    const std::string rows =
        R"(<row><c t="inlineStr"><is><t>Vendor</t></is></c><c t="inlineStr"><is><t>Amount</t></is></c></row>)"
        R"(<row><c><v>x</v></c><c r="XFD2"><v>far</v></c></row>)"
        R"(<row><c r="XFD3"><v>only far</v></c></row>)"
        R"(<row><c r="B4"><v>1</v></c><c r="XFD4"><v>gone</v></c><c r="XFD4"><v> </v></c></row>)"
        R"(<row><c r="XFD5"><v> </v></c><c r="XFC5"><v>text</v></c></row>)";
    // The second workbook adds a row whose cell has no value element, only a reference to an
    // entity that XML does not predefine. It must neither fail nor add a row.
    for (const std::string& bytes :
         {workbook(sheetXml(rows)),
          workbook(sheetXml(rows + "<row><c r=\"A9\">&nbsp;</c></row>"))}) {
        const LoadedTable table = readTable(bytes, "wide.xlsx", kUserFileMaxBytes);
        // The comparison table is built from the complete grid, where a row reaching XFD has 16384
        // cells, so both routes must agree on every cell within the header's width.
        const LoadedTable padded = buildTable(readXlsxRows(bytes).grid, "wide.xlsx");
        EXPECT_EQ(tableCells(table), tableCells(padded));
        EXPECT_EQ(table.rowCount(), 4u);
    }
}

}  // namespace
}  // namespace tessaline

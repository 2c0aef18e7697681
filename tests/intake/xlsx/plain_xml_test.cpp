// The streamed reading of sheets and shared strings must give exactly what the tree reading
// gives, or give up and leave the part to the tree.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/failures.h"
#include "intake/xlsx/plain_xml_scanner.h"
#include "intake/xlsx/shared_strings.h"
#include "intake/xlsx/sheet_rows.h"
#include "intake/xlsx/xml_part.h"
#include "tests/support/grid_rows.h"

namespace tessaline {
namespace {

using namespace std::string_literals;
using Rows = testing_support::GridRows;
// Rows, or the message of the refusal.
using Reading = std::variant<Rows, std::string>;

// The shared strings come from the tree reader for both readings of a sheet, so a difference
// between them can only come from reading the sheet itself.
SheetContext contextWith(std::string_view sharedStringsXml) {
    SheetContext context;
    context.sharedStrings = sharedStringsFromTree(
        parseXmlPart(std::string(sharedStringsXml), "shared strings")->document());
    // Makes s="1" a date style: a number such as 45000.5 in such a cell reads as 2023-03-15.
    context.dateStyles = {1};
    return context;
}

// The rows read by the plain scanner from pieces of this size; none when it gives up.
std::optional<Rows> plainRows(std::string_view xml, const SheetContext& context,
                              std::size_t pieceBytes) {
    CellGrid grid(context.sharedStrings.text);
    PlainSheetRowsReader reader(context, grid);
    PlainXmlScanner scanner(reader);
    // Pieces shorter than a tag or text make the scanner carry unfinished tokens from one feed to
    // the next. The first feed that returns false ends the reading, and the partly filled grid is
    // dropped.
    for (std::size_t at = 0; at < xml.size(); at += pieceBytes)
        if (!scanner.feed(xml.substr(at, pieceBytes))) return std::nullopt;
    // Some faults show only at the end of the input, such as an element that was never closed or a
    // document with no root.
    if (!scanner.finish()) return std::nullopt;
    return testing_support::gridRows(grid);
}

// A refusal becomes the string alternative of Reading, so it can never equal rows: if the scanner
// reads a sheet that the tree refuses, the comparison fails.
Reading treeReading(std::string_view xml, const SheetContext& context) {
    try {
        return testing_support::gridRows(sheetRowsFromTree(
            parseXmlPart(std::string(xml), "first worksheet")->document(), context));
    } catch (const InputError& error) {
        return std::string(error.what());
    }
}

// Takes a view so that a NUL inside the rows survives. The cases with a NUL byte pass a literal
// with the s suffix, because a bare literal would be cut off at the NUL.
std::string sheet(std::string_view rows) {
    return "<worksheet><sheetData>" + std::string(rows) + "</sheetData></worksheet>";
}

struct SheetCase {
    const char* name;
    std::string xml;
    bool plain;  // whether the scanner reads it rather than giving up
};

TEST(PlainSheetRows, ReadsWhatTheTreeReadsOrGivesUp) {
    // String 0 is a text and string 1 a single space, so cells with t="s" can point at either a
    // text or a blank.
    const SheetContext context = contextWith("<sst><si><t>Vendor</t></si><si><t> </t></si></sst>");
    // The cases that must be read come first, then those where the scanner must give up. Giving up
    // does not mean that the XML is malformed: a doctype inside a comment, an instruction inside
    // the root or a non-ASCII name is legal, and such sheets are simply left to the tree.
    const std::vector<SheetCase> cases = {
        {"plain rows",
         sheet(R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="C1" s="1"><v>45000</v></c></row>)"),
         true},
        {"declaration and byte-order mark",
         "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n" +
             sheet(R"(<row><c><v>1</v></c></row>)") + "\n",
         true},
        {"references and line ends",
         sheet("<row><c t=\"inlineStr\"><is><t>a &amp; b &lt;&gt;&quot;&apos; "
               "&#65;&#x42;&#x4e2D;&#0000033; c\r\nd\re</t></is></c></row>"),
         true},
        {"references and white space in attribute values",
         sheet("<row><c r=\"B&#49;\" t=\"inline&#83;tr\"><is><t>x</t></is></c><c "
               "t=\"s\t\"><v>7</v></c></row>"),
         true},
        {"comments, CDATA and spaced tags",
         sheet("<row ><!-- a <note> --><c\tr = 'A1' t=\"inlineStr\" "
               "><is><t>a<!--x-->b<![CDATA[<c>&amp;]]></t></is></c ></row>"),
         true},
        {"long texts and values with references past the first bytes",
         sheet(
             "<row><c r=\"A1\" t=\"inlineStr\" "
             "x=\"0123456789abcdefghij&amp;k\tl\"><is><t>0123456789abcdefghij&amp;k"
             "\r\nl "
             "\xC3\xA9</t></is></c><c><v>0123456789abcdefghij\r0123456789abcdefghij</v></c></row>"),
         true},
        {"cells of the plain form of every type",
         sheet(
             R"(<row r="1"><c r="A1" t="inlineStr"><v>5</v></c><c r="B1" t="b"><v>1</v></c><c r="C1" t="e"><v>7</v></c>)"
             R"(<c r="D1" s="1" t="n"><v>4.5E4</v></c><c r="E1" t="s"></c><c r="F1"><v></v></c><x><c r="G1"><v>-1</v></c></x></row>)"),
         true},
        {"cells just outside the plain form",
         sheet(
             R"(<row><c r="A1" s="0" t="n" cm="1" vm="1" x="2"><v>1</v></c><c R="B1"><v>2</v></c><c r="C1"><v>2 </v></c>)"
             R"(<c r="D1" t="s"><v>1</v><v>0</v></c><c r="E1"><f>1+1</f><v>2</v></c><c r="F1" t="s"><v>01</v ></c></row>)"),
         true},
        {"cells whose texts hold spaces and punctuation",
         sheet(
             R"(<row><c r="A1" t="str" x="a b/c>d='e'"><v>a b/c>d="e"</v></c><c r="B1 " s=" 1"><v> 45000</v></c></row>)"),
         true},
        {"a spaced end tag after text", sheet(R"(<row><c><v>1</v ></c></row>)"), true},
        {"empty elements",
         sheet(
             R"(<row><c r="A1" /><c t="s"/><c t="b"/><c><v/></c><c t="inlineStr"><is><t/></is></c></row>)"),
         true},
        {"the first of repeated attributes",
         sheet(R"(<row><c t="inlineStr" t="s"><is><t>first</t></is><v>0</v></c></row>)"), true},
        {"a blank cell replacing the only text",
         sheet(R"(<row><c r="A1"><v>x</v></c><c r="A1"><v> </v></c></row>)"), true},
        {"cells outside rows",
         sheet(R"(<c><v>outside</v></c><c r="A1"><v>1</v></c><row><c><v>inside</v></c></row>)"),
         true},
        {"non-ASCII text",
         sheet("<row><c t=\"inlineStr\"><is><t>Caf\xC3\xA9 \xE4\xB8\xAD</t></is></c></row>"), true},
        {"an unknown entity", sheet(R"(<row><c t="inlineStr"><is><t>a&nbsp;b</t></is></c></row>)"),
         false},
        {"a reference to NUL", sheet(R"(<row><c><v>&#0;</v></c></row>)"), false},
        {"a reference past U+10FFFF", sheet(R"(<row><c><v>&#x110000;</v></c></row>)"), false},
        {"a document type", "<!DOCTYPE worksheet>" + sheet(""), false},
        {"a document type in a comment", sheet("<!-- <!doctype x> --><row><c><v>1</v></c></row>"),
         false},
        {"an entity declaration in CDATA",
         sheet("<row><c><v><![CDATA[<!ENTITY x>]]></v></c></row>"), false},
        {"a mismatched end tag", sheet("<row><c><v>1</c></v></row>"), false},
        {"an unclosed element", "<worksheet><sheetData><row>", false},
        {"a second root", sheet("") + "<worksheet/>", false},
        {"no root", " \n", false},
        {"text outside the root", "x" + sheet(""), false},
        {"nested rows", sheet(R"(<row><c><v>1</v></c><row><c><v>2</v></c></row></row>)"), false},
        {"nested cells", sheet(R"(<row><c><c><v>2</v></c><v>1</v></c></row>)"), false},
        {"nested texts", sheet(R"(<row><c t="inlineStr"><is><t>a<t>b</t></t></is></c></row>)"),
         false},
        {"an instruction inside the root", sheet(R"(<row><?note x?><c><v>1</v></c></row>)"), false},
        {"a non-ASCII name", sheet("<row><c\xC3\xA9/></row>"), false},
        {"ill-formed UTF-8", sheet("<row><c t=\"inlineStr\"><is><t>\xFF</t></is></c></row>"),
         false},
        {"a NUL byte", sheet("<row><c><v>1\0</v></c></row>"s), false},
        {"'<' in an attribute value", sheet(R"(<row><c r="A<1"><v>1</v></c></row>)"), false},
        {"'<' far into an attribute value",
         sheet(R"(<row><c r="A1" x="0123456789abcdefghij<"><v>1</v></c></row>)"), false},
        {"a NUL byte far into a text", sheet("<row><c><v>0123456789abcdefghij\0</v></c></row>"s),
         false},
        {"attributes without space", sheet(R"(<row><c r="A1"t="s"><v>0</v></c></row>)"), false},
    };
    for (const SheetCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The tree reads the whole document once per case and serves as the expected result for
        // every piece size.
        const Reading tree = treeReading(c.xml, context);
        // The first size hands over the document in one piece, and size 1 cuts every token at
        // every byte. The others place the cuts at shifting offsets, so that a tag, reference or
        // line end is split in different places.
        for (const std::size_t pieceBytes :
             {c.xml.size() + 1, std::size_t{1}, std::size_t{2}, std::size_t{7}, std::size_t{37}}) {
            SCOPED_TRACE(pieceBytes);
            const std::optional<Rows> plain = plainRows(c.xml, context, pieceBytes);
            // The decision to read or give up must be the same for every piece size; it may not
            // depend on where the cuts fall.
            EXPECT_EQ(plain.has_value(), c.plain);
            // When the scanner gives up there are no rows to compare, and what the tree makes of
            // the sheet is not checked.
            if (plain) {
                EXPECT_EQ(Reading(*plain), tree);
            }
        }
    }
}

TEST(PlainSheetRows, ReadsWhatTheTreeReadsOnAWholeSheet) {
    const SheetContext context =
        contextWith("<sst><si><t>Vendor</t></si><si><t>Amount</t></si></sst>");
    // Row 2 lists its cells out of column order and has spaces around a string index; row 3 points
    // at string 9 of a table of two; row 4 has one cell in XFD, the last column of an Excel sheet,
    // and one in the column beyond it.
    const std::string xml = sheet(
        R"(<row r="1" spans="1:3"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c></row>)"
        R"(<row r="2"><c r="C2"><v>3</v></c><c r="A2" t="s"><v> 1 </v></c><c r="B2" s="1"><v>45000.5</v></c></row>)"
        R"(<row r="3"><c r="A3" t="e"><v>#N/A</v></c><c r="B3" t="b"><v>1</v></c><c r="C3" t="s"><v>9</v></c></row>)"
        R"(<row r="4"><c r="XFD4"><v>far</v></c><c r="XFE4"><v>gone</v></c></row>)");
    const std::optional<Rows> plain = plainRows(xml, context, 5);
    // Stops the test here if the scanner gave up, since the lines below dereference the result.
    ASSERT_TRUE(plain.has_value());
    EXPECT_EQ(Reading(*plain), treeReading(xml, context));
    // Compares with literal values as well, so that a mistake shared by both readers does not go
    // unnoticed. The row shows the cells put back in column order, " 1 " taken as index 1 and the
    // time of day dropped from the date.
    EXPECT_EQ((*plain)[1], (std::vector<std::string>{"Amount", "2023-03-15", "3"}));
}

TEST(PlainSheetRows, GivesUpOnTokensLongerThanAnyCell) {
    const SheetContext context = contextWith("<sst/>");
    // The sheet is well formed and its single value is only digits, so length is the only reason
    // to give up. Sizing the value from the constant keeps it over the limit if the limit is
    // changed.
    const std::string xml =
        sheet("<row><c><v>" + std::string(2 * plain_xml::kMaxTokenBytes, '7') + "</v></c></row>");
    EXPECT_FALSE(plainRows(xml, context, 65536).has_value());
}

// The counterpart of SheetCase for shared strings; plain again says whether the scanner must read
// the document or give up.
struct StringsCase {
    const char* name;
    std::string xml;
    bool plain;
};

TEST(PlainSharedStrings, ReadsWhatTheTreeReadsOrGivesUp) {
    // Cells refer to shared strings by position, so the empty items <si/> and <si><t/></si> matter
    // as much as the texts: losing one would shift every string after it. The other cases mix
    // strings that can be copied as they stand with ones that need references or line ends
    // decoded.
    const std::vector<StringsCase> cases = {
        {"rich text and phonetic runs",
         R"(<sst><si><t>a</t></si><si><r><t>Atlas</t></r><r><t xml:space="preserve"> </t></r><r><t>Supplies</t></r>)"
         R"(<rPh><t>ph</t></rPh></si><si/><si><t/></si><t>outside</t></sst>)",
         true},
        {"prefixed names", R"(<x:sst xmlns:x="u"><x:si><x:t>one</x:t></x:si></x:sst>)", true},
        {"plain strings and strings to decode",
         "<sst><si><t>Caf\xC3\xA9\tbar\n</t></si><si><t></t></si><si><t> </t></si><si><t>a &amp; "
         "b</t></si>"
         "<si><t>c\r\nd</t></si><si><t>x</t> </si><si><t xml:space=\"preserve\"> y </t></si></sst>",
         true},
        {"ill-formed UTF-8", "<sst><si><t>\xC3</t></si></sst>", false},
        {"nested strings", R"(<sst><si><t>a</t><si><t>b</t></si></si></sst>)", false},
        {"nested texts", R"(<sst><si><t>a<t>b</t></t></si></sst>)", false},
    };
    for (const StringsCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A reader serves one document, so each case gets a fresh reader and scanner.
        PlainSharedStringsReader reader;
        PlainXmlScanner scanner(reader);
        // The document goes in as one piece, and finish is called only if feed accepted it.
        const bool plain = scanner.feed(c.xml) && scanner.finish();
        EXPECT_EQ(plain, c.plain);
        // The strings are taken only after a complete reading; what a reader holds after giving up
        // is not looked at.
        if (!plain) continue;
        const SharedStrings read = reader.take();
        const SharedStrings tree =
            sharedStringsFromTree(parseXmlPart(c.xml, "shared strings")->document());
        // Has to stop the test on a mismatch, because the loop uses the same index for both tables
        // and could otherwise run past the end of the tree's.
        ASSERT_EQ(read.size(), tree.size());
        for (std::size_t i = 0; i < read.size(); ++i) EXPECT_EQ(read[i], tree[i]);
    }
}

}  // namespace
}  // namespace tessaline

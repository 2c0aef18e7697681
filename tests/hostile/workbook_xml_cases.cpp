// Hostile workbooks at the XML level: parts with declarations, deep nesting, huge rows,
// references past the sheet's edge and past the shared strings, parts that flood the memory,
// NUL bytes, invalid UTF-8 and the row limit.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tests/hostile/hostile_cases.h"
#include "tests/hostile/workbook_builder.h"

namespace tessaline::hostile {
namespace {

// Deep enough that any recursion over the nesting would exhaust the stack.
constexpr std::size_t kDeepNesting = 1000000;
// The count includes the one referenced cell A1, so the row is A1 and 999,999 cells without a
// reference. Only the first 16,384 fit the sheet, and the other 983,616 must leave no trace in the
// table.
constexpr std::size_t kHugeRowCells = 1000000;
// Columns A to XFD.
constexpr std::size_t kSheetColumns = 16384;
// Rows that each reach column XFD: enough to show what each such row costs.
constexpr std::size_t kRowsReachingXfd = 2000;
// A workbook's grid may hold this many rows, the header included.
constexpr std::size_t kMaxWorkbookRows = 199999 + 1;

// A case expects either a table or one of these messages, and the message is the whole expected
// text, so a change of wording in the reader has to be repeated here.
constexpr const char* kDeclarations = "The XLSX file contains unsupported XML declarations.";
constexpr const char* kInvalidSheet = "The XLSX file contains invalid first worksheet.";
constexpr const char* kInvalidSharedStrings = "The XLSX file contains invalid shared strings.";

// The part with text put in at a place: before everything, or inside its root element (just
// before the root's end tag).
std::string placed(std::string xml, std::string_view text, bool inProlog) {
    // The last "</" is the root's end tag only when the root has a separate end tag with nothing
    // after it that contains "</". Without any end tag rfind gives npos and insert throws.
    const std::size_t at = inProlog ? 0 : xml.rfind("</");
    return xml.insert(at, text);
}

// A part of the entry cap's size: the root holding a processing instruction, then empty
// elements between letters, a tree node for every two and a half bytes.
std::string treeFlood(std::string_view root) {
    const std::string head = "<" + std::string(root) + "><?flood?>";
    const std::string tail = "</" + std::string(root) + ">";
    const std::string_view flood = "<a/>x";
    // The division rounds down, so the part never passes the entry cap and the refusal must come
    // from the tree, not from the entry's size. For "styleSheet" the head is 21 bytes and the tail
    // 13, which leaves room for 6,710,879 copies of five bytes: 33,554,429 bytes in all, three
    // under the cap.
    return head + repeated(flood, (kEntryCap - head.size() - tail.size()) / flood.size()) + tail;
}

}  // namespace

// Crosses six placements with the five parts, so a part whose reader skips the check shows up by
// name. One last case holds the near misses that must still be read, which keeps the check from
// refusing too much.
std::vector<HostileCase> xmlDeclarations() {
    struct Placement {
        const char* name;
        const char* text;
        bool inProlog;
    };
    // XML itself knows only the upper-case keyword, but other spellings must get the same message
    // and not a general parse error. The comment and CDATA entries are harmless to an XML parser
    // and are refused all the same, so the check has to look at the raw text. They go inside the
    // root because CDATA is not allowed outside it.
    const Placement placements[] = {
        {"a document type", "<!DOCTYPE x>", true},
        {"a lower-case document type", "<!doctype x>", true},
        {"a mixed-case document type with an entity", R"(<!DocType x [<!ENTITY e "e">]>)", true},
        {"a document type in a comment", "<!-- <!DOCTYPE x> -->", false},
        {"a document type in CDATA", "<![CDATA[<!doctype x>]]>", false},
        {"an entity declaration in a comment", R"(<!-- <!eNtItY e "e"> -->)", false},
    };
    std::vector<HostileCase> cases;
    for (const std::string_view part : kAllParts) {
        for (const Placement& placement : placements) {
            const std::string xml =
                placed(basicParts().at(std::string(part)), placement.text, placement.inProlog);
            // The function runs after the loop has moved on, so it captures by value. The copied
            // view stays valid because it points at a string constant.
            cases.push_back({std::string(placement.name) + " in " + std::string(part),
                             [=] { return xlsx(workbookOf(with(part, xml))); }, kDeclarations});
        }
    }
    // Only the cell that reads "Acme" changes: the escaped text is decoded to the plain words and
    // arrives as an ordinary value.
    ExpectedTable escaped = basicTable();
    escaped.rows[0][0] = "<!DOCTYPE x>";
    cases.push_back(
        {"the words alone, and a declaration as escaped text",
         [] {
             // The sheet refers to these strings by position, so the four entries keep the basic
             // order, with the escaped text at index 3 in place of "Acme". The comment holds both
             // keywords without "<!", which must not count as a declaration.
             const std::string strings =
                 "<sst><!-- doctype entity --><si><t>Vendor</t></si><si><t>Amount</t></si>"
                 "<si><t>Date</t></si><si><t>&lt;!DOCTYPE x&gt;</t></si></sst>";
             return xlsx(workbookOf(with(kSharedStringsPart, strings)));
         },
         escaped});
    return cases;
}

// Depth alone is no error: three of the cases expect the basic table, and only the sheet without
// end tags is refused. The tags add about 7 MB to a part, well below the entry cap, so the size
// limit does not decide the result.
std::vector<HostileCase> deepNesting() {
    const std::string open = repeated("<n>", kDeepNesting);
    const std::string close = repeated("</n>", kDeepNesting);
    return {
        {"a sheet whose rows lie a million elements deep",
         [=] {
             return xlsx(
                 workbookOf(with(kSheetPart, "<worksheet>" + open + "<sheetData>" + basicRows() +
                                                 "</sheetData>" + close + "</worksheet>")));
         },
         basicTable()},
        {"the same sheet read as a tree",
         [=] {
             // The processing instruction sends the sheet to the tree parser instead of the
             // streaming reader. Both paths must find the rows at this depth and give the same
             // table.
             return xlsx(workbookOf(with(kSheetPart, "<worksheet><?tree?>" + open + "<sheetData>" +
                                                         basicRows() + "</sheetData>" + close +
                                                         "</worksheet>")));
         },
         basicTable()},
        {"a workbook part whose sheet lies a million elements deep",
         [=] {
             // Only the workbook part is replaced, so rId1 must match the id in the basic
             // relationships part. The prefix r is declared on the root and has to stay in scope
             // through all the nested elements.
             return xlsx(workbookOf(with(
                 kWorkbookPart,
                 R"(<workbook xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)" +
                     open + R"(<sheets><sheet name="Pay" r:id="rId1"/></sheets>)" + close +
                     "</workbook>")));
         },
         basicTable()},
        {"a sheet of a million elements never closed",
         [=] {
             // The rows are complete before the nesting starts, yet the expected result is the
             // error: rows already read must not be returned once the part turns out to be cut
             // off.
             return xlsx(
                 workbookOf(with(kSheetPart, "<worksheet><sheetData>" + basicRows() + open)));
         },
         kInvalidSheet},
    };
}

std::vector<HostileCase> wideSheetRows() {
    // The header fills every column up to XFD, and the short data row is padded with empty texts
    // to the header's width.
    ExpectedTable huge{"Pay", Strings(kSheetColumns, "7"), {Strings(kSheetColumns, "")}};
    huge.headers[0] = "Vendor";
    huge.rows[0][0] = "Acme";
    // The far header at XFD makes the table 16,384 columns wide, and the blank headers between the
    // two named ones are kept as empty texts.
    ExpectedTable farRight{"Pay", Strings(kSheetColumns, ""), {Strings(kSheetColumns, "")}};
    farRight.headers.front() = "Vendor";
    farRight.headers.back() = "Far";
    farRight.rows[0].front() = "Acme";
    farRight.rows[0].back() = "1";
    return {
        {"a million cells in one row",
         [] {
             // Cells without a reference take the column after the cell before them, so the sevens
             // run on from B.
             const std::string header = "<row>" + inlineCell("A1", "Vendor") +
                                        repeated("<c><v>7</v></c>", kHugeRowCells - 1) + "</row>";
             return xlsx(workbookOf(with(
                 kSheetPart, sheetXml(header + "<row>" + inlineCell("A2", "Acme") + "</row>"))));
         },
         huge},
        {"cells right of XFD, and a cell after them without a reference",
         [] {
             // XFD is column 24 * 676 + 6 * 26 + 4 = 16,384, and XFE is the first one past the
             // edge. Twenty letters Z are far more than a 64-bit column number can hold, so a
             // reader that lets the number wrap could land inside the sheet. The last cell has no
             // reference and follows one beyond the edge, so it is dropped as well.
             const std::string header = "<row>" + inlineCell("A1", "Vendor") +
                                        inlineCell("XFD1", "Far") + inlineCell("XFE1", "Beyond") +
                                        inlineCell("ZZZZZZZZZZZZZZZZZZZZ1", "Way beyond") +
                                        R"(<c t="inlineStr"><is><t>After</t></is></c></row>)";
             // A lower-case reference names the same column, so the 1 lands under "Far". The 2
             // lies past the edge and must not overwrite it.
             const std::string row = "<row>" + inlineCell("A2", "Acme") + numberCell("xfd2", "1") +
                                     numberCell("XFE2", "2") + "</row>";
             return xlsx(workbookOf(with(kSheetPart, sheetXml(header + row))));
         },
         farRight},
    };
}

// Parts that could cost far more memory than their size: a tree node for every five bytes, and
// rows that reach the sheet's last column.
std::vector<HostileCase> memoryFloods() {
    // The header names two columns, so the 1 at XFD in each row is expected to vanish. Filling
    // every row out to XFD would make 2,000 * 16,384 = 32,768,000 cells.
    ExpectedTable reachingXfd{"Pay", {"Vendor", "Amount"}, {}};
    // Counting starts at 2 to match the sheet's row numbers below the header: the first row is
    // "v2", 2 and the last "v2001", 2001.
    for (std::size_t i = 2; i < kRowsReachingXfd + 2; ++i)
        reachingXfd.rows.push_back({"v" + std::to_string(i), std::to_string(i)});
    return {
        {"a styles part of 32 MiB of empty elements between letters",
         [] {
             // Without a processing instruction this part stays with the streaming reader, which
             // must get through the whole flood. The cell formats come after it, and format 14 is
             // the one that turns the serial into a date, so giving up early would change the
             // table.
             const std::string head = "<styleSheet>";
             const std::string tail =
                 R"(<cellXfs><xf numFmtId="0"/><xf numFmtId="14"/></cellXfs></styleSheet>)";
             const std::string_view flood = "<a/>x";
             return xlsx(workbookOf(with(
                 kStylesPart,
                 head + repeated(flood, (kEntryCap - head.size() - tail.size()) / flood.size()) +
                     tail)));
         },
         basicTable()},
        // A processing instruction in the root is outside what the streaming reader takes, so
        // these parts go to the tree parser, whose tree of them would pass its budget.
        {"a styles part of 32 MiB of empty elements, read as a tree",
         [] { return xlsx(workbookOf(with(kStylesPart, treeFlood("styleSheet")))); },
         "The XLSX file contains invalid styles."},
        {"a sheet of 32 MiB of empty elements, read as a tree",
         [] { return xlsx(workbookOf(with(kSheetPart, treeFlood("worksheet")))); }, kInvalidSheet},
        {"2,000 rows each with a cell at XFD",
         [] { return xlsx(workbookOf(with(kSheetPart, rowsReachingXfd(kRowsReachingXfd)))); },
         reachingXfd},
    };
}

std::vector<HostileCase> sheetCellValues() {
    // Puts the value in exactly as given, spaces and signs included, so a case can write an index
    // no honest writer would.
    const auto sharedIndex = [](std::string_view reference, std::string_view value) {
        return R"(<c r=")" + std::string(reference) + R"(" t="s"><v>)" + std::string(value) +
               "</v></c>";
    };
    // The byte E9 opens a three-byte UTF-8 sequence, but "<" follows it, so it is expected to
    // become the replacement character U+FFFD, which is EF BF BD in UTF-8.
    ExpectedTable invalidUtf8 = basicTable();
    invalidUtf8.rows[0][0] = "Caf\xEF\xBF\xBD";
    return {
        {"shared-string indices past the end, negative, huge and padded",
         [=] {
             // The headers are inline texts, so only the data row depends on the shared strings.
             const std::string header = "<row>" + inlineCell("A1", "A") + inlineCell("B1", "B") +
                                        inlineCell("C1", "C") + inlineCell("D1", "D") +
                                        inlineCell("E1", "E") + inlineCell("F1", "F") + "</row>";
             // The basic table has strings 0 to 3, so 4 is the first index past the end.
             // 4294967299 is 2^32 + 3 and would read "Acme" if cut to 32 bits, and the twenty
             // nines do not fit 64 bits either. The padded 3 is valid, and the last cell has no
             // value at all. Bad indices give empty cells and do not refuse the file.
             const std::string row = "<row>" + sharedIndex("A2", "4") + sharedIndex("B2", "-1") +
                                     sharedIndex("C2", " 3 ") + sharedIndex("D2", "4294967299") +
                                     sharedIndex("E2", "99999999999999999999") +
                                     R"(<c r="F2" t="s"/></row>)";
             return xlsx(workbookOf(with(kSheetPart, sheetXml(header + row))));
         },
         ExpectedTable{"Pay", {"A", "B", "C", "D", "E", "F"}, {{"", "", "Acme", "", "", ""}}}},
        {"a NUL byte in the sheet",
         [] {
             // The length is passed because a plain literal would end at the NUL and the case
             // would test nothing.
             return xlsx(workbookOf(
                 with(kSheetPart, sheetXml(basicRows() + "<row>" +
                                           inlineCell("A3", std::string("a\0b", 3)) + "</row>"))));
         },
         kInvalidSheet},
        {"a NUL byte in a shared string",
         [] {
             // 29 is the full length of the literal with its NUL; a smaller number would cut the
             // end tag and make the part invalid for another reason.
             return xlsx(workbookOf(
                 with(kSharedStringsPart, std::string("<sst><si><t>V\0</t></si></sst>", 29))));
         },
         kInvalidSharedStrings},
        {"invalid UTF-8 in a shared string",
         [] {
             return xlsx(workbookOf(with(kSharedStringsPart,
                                         "<sst><si><t>Vendor</t></si><si><t>Amount</t></si>"
                                         "<si><t>Date</t></si><si><t>Caf\xE9</t></si></sst>")));
         },
         invalidUtf8},
        {"invalid UTF-8 in the workbook part's entry name",
         [] {
             // Moves the text to a name with the byte FF, which no valid UTF-8 contains, and
             // leaves no entry under the right name. A reader that dropped the bad byte would
             // wrongly find the part.
             Parts parts = basicParts();
             parts["xl/workbook\xFF.xml"] = parts.extract(std::string(kWorkbookPart)).mapped();
             return xlsx(workbookOf(parts));
         },
         "The XLSX file is missing xl/workbook.xml."},
    };
}

std::vector<HostileCase> sheetRowLimit() {
    // The count includes the header, so the data rows run from 1 to count - 1. Neither rows nor
    // cells carry a reference, so their order alone places them.
    const auto rows = [](std::size_t count) {
        std::string xml = "<row>" + inlineCell("A1", "n") + "</row>";
        for (std::size_t i = 1; i < count; ++i)
            xml += "<row><c><v>" + std::to_string(i) + "</v></c></row>";
        return sheetXml(xml);
    };
    // The two cases stand on either side of the limit: 200,000 rows with the header are read in
    // full, and one more refuses the whole file instead of cutting it short.
    ExpectedTable full{"Pay", {"n"}, {}};
    for (std::size_t i = 1; i < kMaxWorkbookRows; ++i) full.rows.push_back({std::to_string(i)});
    return {
        {"a sheet of the header and 199,999 data rows",
         [=] { return xlsx(workbookOf(with(kSheetPart, rows(kMaxWorkbookRows)))); }, full},
        {"a sheet of the header and 200,000 data rows",
         [=] { return xlsx(workbookOf(with(kSheetPart, rows(kMaxWorkbookRows + 1)))); },
         "The file has more than 200000 rows."},
    };
}

}  // namespace tessaline::hostile

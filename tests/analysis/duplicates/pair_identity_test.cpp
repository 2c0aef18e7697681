/*
 * Runs the duplicate search on small fixtures and compares the ids it gives to pairs of payments.
 * An id has to stay the same when rows or columns move, when the other mode runs, when a further
 * copy is appended, and when the payments come from a workbook instead of a CSV file. For most
 * tests idsOf reads the bytes into a table, fills in the options, runs the checks and returns the
 * ids under names built from the cells. Two runs can then be compared without regard to row
 * numbers.
 */
#include "analysis/duplicates/pair_identity.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "analysis/column_mapping.h"
#include "analysis/thorough/checks.h"
#include "core/tool_definition.h"
#include "intake/read_table.h"
#include "tests/support/zip_builder.h"

namespace tessaline {
namespace {

// The ids of the pairs a run reports, by the vendor cells of the pair's two rows and their
// invoice cells ("Acme|INV-1|INV-1"), which tell the pairs of these fixtures apart.
std::map<std::string, PairId> idsOf(std::string_view fileBytes, std::string_view fileName,
                                    std::string_view checks = kStandardChecks) {
    TableMap tables;
    tables["pay"] = std::make_shared<const LoadedTable>(readTable(fileBytes, std::string(fileName)));
    OptionValues values;
    // Defaults go in before the column mapping and the chosen checks; filled in last, they would
    // overwrite the checks the caller asked for.
    for (const OptionSpec& option : toolDefinition().options)
        values[std::string(option.id)] = std::string(option.defaultValue);
    autoMapColumns(values, tables);
    values["checks"] = std::string(checks);
    const AnalysisResult result = runChecks(tables, values);
    const LoadedTable& table = *tables["pay"];
    std::map<std::string, PairId> ids;
    const auto cell = [&](std::uint32_t row, std::string_view column) {
        // A fixture must have columns keyed vendor and invoice, since the result of the lookup is
        // dereferenced as it is.
        return std::string(table.row(row).cell(*table.columnIndex(column)));
    };
    for (const ResultPair& pair : result.pairs) {
        const std::string name = cell(pair.rowA, "vendor") + "|" + cell(pair.rowA, "invoice") +
                                 "|" + cell(pair.rowB, "invoice");
        // emplace keeps the first id and returns false for a repeated name, so a fixture whose
        // pairs share a name fails here instead of silently losing one.
        EXPECT_TRUE(ids.emplace(name, pair.id).second) << "two pairs named " << name;
    }
    return ids;
}

constexpr std::string_view kHeader = "vendor,invoice,date,amount\n";
// The Acme rows share an invoice and an amount but lie 59 days apart, and their vendor is spelled
// in two ways.
constexpr std::string_view kAcmeA = "Acme Ltd,INV-100234,2025-01-02,812.40\n";
constexpr std::string_view kAcmeB = "ACME LTD.,INV-100234,2025-03-02,812.40\n";
// The Bolt rows differ in their invoices, 77-A and 77-B, and lie two days apart. The amount is
// quoted because it holds a comma.
constexpr std::string_view kBoltA = "Bolt Corp,77-A,2025-02-10,\"1,290.50\"\n";
constexpr std::string_view kBoltB = "Bolt Corp,77-B,2025-02-12,\"1,290.50\"\n";
constexpr std::string_view kOther = "Crane,Q-1,2025-05-05,10.00\n";

std::string csv(std::initializer_list<std::string_view> rows) {
    std::string text(kHeader);
    for (const std::string_view row : rows) text += row;
    return text;
}

TEST(PairIdentity, IdsFollowTheirPaymentsWhereverTheRowsGo) {
    const auto ids = idsOf(csv({kAcmeA, kBoltA, kAcmeB, kBoltB}), "pay.csv");
    ASSERT_EQ(ids.size(), 2u);
    // Without this, an id that was the same for all pairs would pass the comparisons below.
    EXPECT_NE(ids.at("Acme Ltd|INV-100234|INV-100234"), ids.at("Bolt Corp|77-A|77-B"));
    struct Case {
        const char* name;
        std::string file;
    };
    // The last case also writes the amounts differently, 1290.5 for 1,290.50 and 812.4 for 812.40,
    // so the ids must follow the value and not its spelling. The second case holds the Crane row
    // twice; a pair made of those two does no harm, as only the Acme and Bolt names are looked up.
    const Case cases[] = {
        {"rows in another order", csv({kBoltB, kAcmeB, kBoltA, kAcmeA})},
        {"rows added and removed elsewhere", csv({kOther, kAcmeA, kBoltA, kOther, kAcmeB, kBoltB})},
        {"columns in another order",
         "amount,date,vendor,invoice\n812.40,2025-01-02,Acme Ltd,INV-100234\n"
         "1290.5,2025-02-10,Bolt Corp,77-A\n812.4,2025-03-02,ACME LTD.,INV-100234\n"
         "1290.50,2025-02-12,Bolt Corp,77-B\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto moved = idsOf(c.file, "pay.csv");
        // Named by their first row, which another order may make the other payment.
        if (moved.contains("ACME LTD.|INV-100234|INV-100234"))
            moved["Acme Ltd|INV-100234|INV-100234"] = moved["ACME LTD.|INV-100234|INV-100234"];
        // With kBoltB ahead of kBoltA the name becomes "Bolt Corp|77-B|77-A". The contains test
        // matters, because operator[] on a missing name would insert a default id.
        if (moved.contains("Bolt Corp|77-B|77-A"))
            moved["Bolt Corp|77-A|77-B"] = moved["Bolt Corp|77-B|77-A"];
        // at() throws when the pair was not found, so a missing pair fails the test and is not
        // compared as a default id.
        EXPECT_EQ(moved.at("Acme Ltd|INV-100234|INV-100234"),
                  ids.at("Acme Ltd|INV-100234|INV-100234"));
        EXPECT_EQ(moved.at("Bolt Corp|77-A|77-B"), ids.at("Bolt Corp|77-A|77-B"));
    }
}

TEST(PairIdentity, BothModesGiveAPairTheSameId) {
    const std::string file = csv({kAcmeA, kBoltA, kAcmeB, kBoltB});
    // Whole maps are compared, so the two modes must also report the same pairs, not just equal
    // ids for those they share.
    EXPECT_EQ(idsOf(file, "pay.csv", kThoroughChecks), idsOf(file, "pay.csv"));
}

// Three copies of one payment make three pairs, each its own id; a fourth copy added after them
// leaves the first three pairs' ids as they were.
TEST(PairIdentity, CopiesOfOnePaymentMakePairsOfTheirOwn) {
    const std::string row = "Acme,INV-9,2025-01-02,50.00\n";
    TableMap tables;
    // idsOf cannot serve here: the copies have equal cells, so their pairs would all get one name.
    // The pairs are keyed by their two row numbers instead, and the checks option stays at its
    // default.
    const auto pairIds = [&](int copies) {
        std::string file(kHeader);
        for (int i = 0; i < copies; ++i) file += row;
        tables["pay"] = std::make_shared<const LoadedTable>(readTable(file, "pay.csv"));
        OptionValues values;
        for (const OptionSpec& option : toolDefinition().options)
            values[std::string(option.id)] = std::string(option.defaultValue);
        autoMapColumns(values, tables);
        std::map<std::pair<std::uint32_t, std::uint32_t>, PairId> ids;
        for (const ResultPair& pair : runChecks(tables, values).pairs)
            ids[{pair.rowA, pair.rowB}] = pair.id;
        return ids;
    };
    const auto three = pairIds(3);
    // n copies make n(n-1)/2 pairs: 3 for three copies, 6 for four.
    ASSERT_EQ(three.size(), 3u);
    std::set<PairId> distinct;
    for (const auto& [rows, id] : three) distinct.insert(id);
    EXPECT_EQ(distinct.size(), 3u);
    const auto four = pairIds(4);
    // The fourth copy is appended last, so the first three keep their row numbers and the same
    // keys find their pairs in both maps.
    for (const auto& [rows, id] : three) EXPECT_EQ(four.at(rows), id);
}

// The same payments as a workbook: the amounts numbers, the dates date-styled serials.
std::string workbookOfPayments() {
    const auto text = [](std::string_view ref, std::string_view value) {
        return "<c r=\"" + std::string(ref) + "\" t=\"inlineStr\"><is><t>" + std::string(value) +
               "</t></is></c>";
    };
    // s="1" selects the second xf of the cellXfs in the styles part below, whose number format 14
    // is a built-in date format. Without it the serial would be a plain number.
    const auto number = [](std::string_view ref, std::string_view value, bool date) {
        return "<c r=\"" + std::string(ref) + "\"" + (date ? " s=\"1\"" : "") + "><v>" +
               std::string(value) + "</v></c>";
    };
    struct Row {
        const char* vendor;
        const char* invoice;
        const char* serial;  // 2025-01-02 is 45659
        const char* amount;
    };
    // Same order as the CSV rows in the test below; a pair is named by its first row, so another
    // order would change the names.
    const Row rows[] = {{"Acme Ltd", "INV-100234", "45659", "812.4"},
                        {"Bolt Corp", "77-A", "45698", "1290.5"},
                        {"ACME LTD.", "INV-100234", "45718", "812.4"},
                        {"Bolt Corp", "77-B", "45700", "1290.5"}};
    std::string sheet = "<worksheet><sheetData><row r=\"1\">" + text("A1", "vendor") +
                        text("B1", "invoice") + text("C1", "date") + text("D1", "amount") +
                        "</row>";
    for (int i = 0; i < 4; ++i) {
        // Row 1 is the header, so i = 0 writes row 2 with the cells A2 to D2.
        const std::string r = std::to_string(i + 2);
        sheet += "<row r=\"" + r + "\">" + text("A" + r, rows[i].vendor) +
                 text("B" + r, rows[i].invoice) + number("C" + r, rows[i].serial, true) +
                 number("D" + r, rows[i].amount, false) + "</row>";
    }
    sheet += "</sheetData></worksheet>";
    // The reader gets from the sheet's r:id to its part through the relationships, where rId1
    // points to worksheets/sheet1.xml. No shared strings part is needed, since the text cells are
    // inline.
    return testing_support::ZipBuilder()
        .stored(
            "xl/workbook.xml",
            R"(<workbook xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
            R"(<sheets><sheet name="Pay" sheetId="1" r:id="rId1"/></sheets></workbook>)")
        .stored(
            "xl/_rels/workbook.xml.rels",
            R"(<Relationships><Relationship Id="rId1" Target="worksheets/sheet1.xml"/></Relationships>)")
        .stored(
            "xl/styles.xml",
            R"(<styleSheet><cellXfs><xf numFmtId="0"/><xf numFmtId="14"/></cellXfs></styleSheet>)")
        .stored("xl/worksheets/sheet1.xml", sheet)
        .build();
}

TEST(PairIdentity, AWorkbookOfTheSamePaymentsGivesTheSameIds) {
    const auto fromCsv = idsOf(csv({kAcmeA, kBoltA, kAcmeB, kBoltB}), "pay.csv");
    // Makes sure there is something to compare, as two empty maps would be equal too.
    ASSERT_EQ(fromCsv.size(), 2u);
    EXPECT_EQ(idsOf(workbookOfPayments(), "pay.xlsx"), fromCsv);
}

}  // namespace
}  // namespace tessaline

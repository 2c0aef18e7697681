/*
 * Checks the index arithmetic that leads from a row of a result table to the payments it names and
 * to its finding, and the text made when rows are copied. The tables are built by hand, so neither
 * a controller nor a search takes part. Input that does not fit gives an empty optional.
 */
#include "session/pair_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "session/copied_rows.h"

namespace tessaline {
namespace {

// File rows count from 1 with the header as row 1, so a data index is the file row minus 2: "2 &
// 4" becomes 0 and 2. The last argument is the number of loaded rows. With 3 of them, file rows 2
// to 4 exist, and "3 & 5" fails because 5 gives index 3.
TEST(PairRowsOf, CountsTheFileRowsFromTheHeaderLine) {
    const ResultTable table{
        "Pairs",
        {"Vendor", "Rows"},
        {{"Acme", "2 & 4"}, {"Acme", "3 & 5"}, {"Acme", "1 & 3"}, {"Acme", "two & four"}, {"Acme"}},
        std::vector<std::optional<Severity>>(5)};
    struct Case {
        const char* name;
        std::size_t row;
        std::optional<PairRows> expected;
    };
    const Case cases[] = {
        {"the first data line is row 2", 0, PairRows{0, 2}},
        {"a row past the loaded table", 1, std::nullopt},  // row 5 of a table of 3 rows
        {"the header line is no payment", 2, std::nullopt},
        {"not two numbers", 3, std::nullopt},
        {"no Rows cell", 4, std::nullopt},
        {"no such result row", 5, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pairRowsOf(table, c.row, 3), c.expected);
    }
    // The cell would parse and fit into 9 rows, but it stands under Vendor: the column is found by
    // its header, not by its content.
    const ResultTable withoutRows{"Vendors", {"Vendor"}, {{"2 & 4"}}, {{}}};
    EXPECT_EQ(pairRowsOf(withoutRows, 0, 9), std::nullopt);
}

// Findings high, high, medium for rows graded medium, high, high: as the duplicate search
// lists them, high ones first, each grade in table order.
AnalysisResult gradedResult() {
    AnalysisResult result;
    result.findings = {{Severity::high, "row 1", "", "1.00"},
                       {Severity::high, "row 2", "", "2.00"},
                       {Severity::medium, "row 0", "", "3.00"}};
    result.tables = {{"Pairs",
                      {"Rows"},
                      {{"2 & 3"}, {"4 & 5"}, {"6 & 7"}},
                      {Severity::medium, Severity::high, Severity::high}}};
    return result;
}

TEST(FindingsAndRows, TheKthFindingOfASeverityIsTheKthRowOfIt) {
    const AnalysisResult result = gradedResult();
    // Finding 0 is the first high one and row 1 the first row graded high; finding 2 is the only
    // medium one and so belongs to row 0. Both directions must agree.
    const std::pair<std::size_t, std::size_t> findingAndRow[] = {{0, 1}, {1, 2}, {2, 0}};
    for (const auto& [finding, row] : findingAndRow) {
        SCOPED_TRACE(finding);
        EXPECT_EQ(rowOfFinding(result, finding), row);
        EXPECT_EQ(findingOfRow(result, row), finding);
    }
    EXPECT_EQ(rowOfFinding(result, 3), std::nullopt);
    EXPECT_EQ(findingOfRow(result, 3), std::nullopt);
}

TEST(FindingsAndRows, DoNotGoTogetherWhenTheirCountsDiffer) {
    struct Case {
        const char* name;
        void (*change)(AnalysisResult&);
    };
    // The regraded row leaves two high findings and two high rows, yet finding 0 still gets no
    // row: a mismatch in one severity ends the matching for the others too.
    const Case cases[] = {
        {"a finding more",
         [](AnalysisResult& r) {
             r.findings.push_back({Severity::high, "extra", "", "1.00"});
         }},
        {"a row graded otherwise",
         [](AnalysisResult& r) { r.tables[0].rowSeverities[0] = Severity::low; }},
        {"no table", [](AnalysisResult& r) { r.tables.clear(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case, since the change edits it in place.
        AnalysisResult result = gradedResult();
        c.change(result);
        EXPECT_EQ(rowOfFinding(result, 0), std::nullopt);
        EXPECT_EQ(findingOfRow(result, 1), std::nullopt);
    }
}

TEST(TabSeparatedRows, GivesALinePerRowInTheGivenOrderWithoutTheHeader) {
    const ResultTable table{"Pairs",
                            {"Rows", "Vendor", "Amount"},
                            {{"2 & 4", "Acme", "1,200.00"},
                             {"3 & 5", "Tab\there", "5.00"},
                             {"6 & 7", "Say \"hi\"\nthere", "7.00"},
                             {"8 & 9"}},
                            std::vector<std::optional<Severity>>(4)};
    struct Case {
        const char* name;
        std::vector<std::size_t> rows;
        std::string expected;
    };
    // The row with a single cell is filled up with empty ones to the three columns of the header,
    // hence two tabs after "8 & 9". The comma in 1,200.00 needs no quotes because only tabs
    // separate cells.
    const Case cases[] = {
        {"one row", {0}, "2 & 4\tAcme\t1,200.00\n"},
        {"rows in the order given", {3, 0}, "8 & 9\t\t\n2 & 4\tAcme\t1,200.00\n"},
        {"a tab stays inside its cell", {1}, "3 & 5\t\"Tab\there\"\t5.00\n"},
        {"quotes doubled, line break kept", {2}, "6 & 7\t\"Say \"\"hi\"\"\nthere\"\t7.00\n"},
        {"no rows", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(tabSeparatedRows(table, c.rows), c.expected);
    }
}

}  // namespace
}  // namespace tessaline

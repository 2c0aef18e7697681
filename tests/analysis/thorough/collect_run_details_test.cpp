/*
 * Checks the record kept of a run: the file's facts, the rows read, the payments checked, the rows
 * left out with their reasons, and the columns and options used. collectRunDetails derives these
 * from the table and the option values without being handed the search's result, so several tests
 * run the search on the same inputs and require both to agree. prepare builds those inputs and
 * detailsOf collects the details with fixed file facts and stamp. The timestamp format is tested
 * at the end.
 */
#include "analysis/thorough/collect_run_details.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "analysis/column_mapping.h"
#include "analysis/thorough/checks.h"
#include "core/build_settings.h"
#include "core/cell_grid.h"
#include "core/tool_definition.h"
#include "intake/read_table.h"
#include "tests/test_random.h"

namespace tessaline {
namespace {

// Every reason a row is left out, each at a row number counted by hand (the header is row 1):
//   2 Acme 100.00      checked          8 Acme 100.00        checked
//   3 (empty amount)   no amount        9 Elm (250.50)       checked
//   4 n/a              unreadable      10 1e400 (infinite)   unreadable
//   5 0.00             zero            11 -4.99              below a minimum of 5
//   6 -0.004           rounds to 0.00  12 "1,234.56"         checked
//   7 4.99             below a minimum of 5
const std::string kFixture = std::string(TESSALINE_ANALYSIS_FIXTURES) + "/every_drop_reason.csv";

// A file that cannot be opened gives an empty string, so a test that relies on the bytes has to
// check for that.
std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct Inputs {
    TableMap tables;
    OptionValues values;
    // The reference is into the table held by this object, so the Inputs must outlive it. at()
    // throws if no table was stored under "pay".
    const LoadedTable& table() const { return *tables.at("pay"); }
};

// The order matters: defaults first, then the mapping of columns to the table's headers, then the
// caller's choices, which must win over the defaults. An empty minimum also replaces the default
// and means no minimum.
Inputs prepare(LoadedTable table, std::string_view checks, std::string_view minimum = "") {
    Inputs run;
    run.tables["pay"] = std::make_shared<const LoadedTable>(std::move(table));
    for (const OptionSpec& option : toolDefinition().options)
        run.values[std::string(option.id)] = std::string(option.defaultValue);
    autoMapColumns(run.values, run.tables);
    run.values["checks"] = std::string(checks);
    run.values["minimum"] = std::string(minimum);
    return run;
}

Inputs prepareCsv(std::string_view csv, std::string_view checks, std::string_view minimum = "") {
    return prepare(readTable(csv, "pay.csv"), checks, minimum);
}

// For tests that look at neither the file facts nor the stamp: the facts are left empty and the
// time is fixed.
RunDetails detailsOf(const Inputs& run, const RunStamp& stamp = {"2026-12-18T06:45:09Z", 0}) {
    return collectRunDetails(run.table(), run.values, FileFacts{}, stamp);
}

std::string paymentsCheckedMetric(const AnalysisResult& result) {
    for (const Metric& metric : result.metrics)
        if (metric.label == "Payments checked") return metric.value;
    // Not a number, so a comparison with a count fails and shows why.
    return "(no such metric)";
}

TEST(RunDetails, FileFactsAgreeWithSha256sum) {
    const std::string bytes = fileBytes(kFixture);
    ASSERT_FALSE(bytes.empty());
    // The digest from coreutils, an implementation independent of ours.
    std::string printed;
    // The single quotes keep a path with spaces in one piece for the shell.
    if (FILE* pipe = popen(("sha256sum '" + kFixture + "'").c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe)) printed += buffer;
        // A status other than 0 means that sha256sum failed or was not found.
        ASSERT_EQ(pclose(pipe), 0);
    }
    // sha256sum prints the digest first, 32 bytes as 64 hex digits, and then the file name. This
    // check also stops the test when popen failed and nothing was printed.
    ASSERT_GE(printed.size(), 64u);
    const FileFacts facts = fileFactsOf(bytes);
    EXPECT_EQ(facts.sha256, printed.substr(0, 64));
    EXPECT_EQ(facts.size, bytes.size());
    // The empty file's digest, FIPS 180-4's example.
    EXPECT_EQ(fileFactsOf("").sha256,
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

TEST(RunDetails, NamesEveryDroppedRowAndItsReason) {
    const std::string bytes = fileBytes(kFixture);
    // The minimum applies to the size of an amount, not its sign: with 5, the row of -4.99 is
    // dropped while the row of (250.50) stays.
    const Inputs run = prepare(readTable(bytes, "every_drop_reason.csv"), "standard", "5");
    const RunDetails details =
        collectRunDetails(run.table(), run.values, fileFactsOf(bytes), {"2026-12-18T06:45:09Z", 3});

    EXPECT_EQ(details.fileName, "every_drop_reason.csv");
    // A CSV file has no worksheet, so there is no name to give.
    EXPECT_EQ(details.sheetName, std::nullopt);
    EXPECT_EQ(details.file.size, bytes.size());
    EXPECT_EQ(details.rowsRead, 11u);
    // The 4 payments checked and the 7 rows dropped below add up to the 11 rows read.
    EXPECT_EQ(details.paymentsChecked, 4u);
    // The rows are expected in file order, as the vectors are compared element by element.
    EXPECT_EQ(details.droppedRows, (std::vector<DroppedRow>{{3, DropReason::noAmount},
                                                            {4, DropReason::amountUnreadable},
                                                            {5, DropReason::amountZero},
                                                            {6, DropReason::amountRoundsToZero},
                                                            {7, DropReason::belowMinimum},
                                                            {10, DropReason::amountUnreadable},
                                                            {11, DropReason::belowMinimum}}));
    // 100.00 + 100.00 - 250.50 + 1,234.56
    EXPECT_EQ(details.amountChecked, "1,184.06");
    // The option was given as "5"; the details hold it as an amount with two decimals.
    EXPECT_EQ(details.minimumAmount, "5.00");
    EXPECT_EQ(details.checks, "standard");
    EXPECT_EQ(details.version, kVersion);
    EXPECT_EQ(details.stamp.ranAt, "2026-12-18T06:45:09Z");
    // The count is the one passed in with the stamp, carried through as it was.
    EXPECT_EQ(details.stamp.decisionsApplied, 3u);

    // Without a minimum the two small payments count, and add up to nothing.
    const RunDetails all = detailsOf(prepare(readTable(bytes, "pay.csv"), "standard"));
    EXPECT_EQ(all.paymentsChecked, 6u);
    // Rows 7 and 11 move from dropped to checked. Rows 3, 4, 5, 6 and 10 stay out, because their
    // reasons do not depend on a minimum.
    EXPECT_EQ(all.droppedRows.size(), 5u);
    EXPECT_EQ(all.amountChecked, "1,184.06");
    EXPECT_EQ(all.minimumAmount, std::nullopt);
}

TEST(RunDetails, NumbersRowsAsTheResultDoes) {
    // The blank line is no row: the result reports the pair as rows 2 and 4, so the row with no
    // amount between them is row 3.
    const Inputs run =
        prepareCsv("vendor,invoice,amount\nAcme,1,50\n\nAcme,2,\nAcme,1,50\n", "standard");
    const AnalysisResult result = runChecks(run.tables, run.values);
    // The two equal Acme payments make the only pair. The row between them has no amount and
    // cannot join one.
    ASSERT_EQ(result.tables.at(0).rows.size(), 1u);
    EXPECT_EQ(result.tables[0].rows[0][0], "2 & 4");
    EXPECT_EQ(detailsOf(run).droppedRows, (std::vector<DroppedRow>{{3, DropReason::noAmount}}));
}

// A ledger of every kind of amount cell, long enough that the search shares its passes with a
// second thread.
std::string generatedLedger(std::size_t rows) {
    const char* const amounts[] = {"",      "abc",  "0",      "0.00",   "0.001", "-0.004",
                                   "0.005", "4.99", "-12.50", "(7.25)", "1e400", "1,234.56",
                                   "99",    "5",    "4.999",  "$ 5.00"};
    // A fixed seed gives the same ledger on each run, so a failure can be repeated.
    testing_support::TestRandom random(20261218);
    std::string csv = "vendor,invoice,date,amount\n";
    for (std::size_t r = 0; r < rows; ++r) {
        // The parts are chosen so that each date exists: months run from 01 to 09 and days from 10
        // to 19. With 300 vendors and 900 invoice numbers, values repeat often in a long ledger.
        csv += "V" + std::to_string(random.below(300)) + ",I" + std::to_string(random.below(900)) +
               ",2026-0" + std::to_string(1 + random.below(9)) + "-1" +
               std::to_string(random.below(10)) + ",";
        // Of the 20 possible picks, 0 to 15 take a listed amount and 16 to 19 make a whole one
        // between 0.00 and 4999.00.
        const auto pick = random.below(std::size(amounts) + 4);
        csv += pick < std::size(amounts) ? std::string(amounts[pick])
                                         : std::to_string(random.below(5000)) + ".00";
        csv += "\n";
    }
    return csv;
}

TEST(RunDetails, CountsThePaymentsTheSearchChecksInBothModes) {
    struct Case {
        const char* name;
        std::string csv;
    };
    const Case cases[] = {
        {"every reason", fileBytes(kFixture)},
        {"a ledger the search shares between threads", generatedLedger(20000)},
    };
    for (const Case& c : cases) {
        for (const char* checks : {"standard", "thorough"}) {
            // Besides no minimum and a usual one, this tries zero and text that is no number. No
            // fixed outcome is expected for these; what counts is that the details and the search
            // read the option alike.
            for (const char* minimum : {"", "5", "0", "junk"}) {
                SCOPED_TRACE(std::string(c.name) + ", " + checks + ", minimum \"" + minimum + "\"");
                const Inputs run = prepareCsv(c.csv, checks, minimum);
                const RunDetails details = detailsOf(run);
                // The metric is text, so the count is turned into text for the comparison.
                EXPECT_EQ(std::to_string(details.paymentsChecked),
                          paymentsCheckedMetric(runChecks(run.tables, run.values)));
                EXPECT_EQ(details.rowsRead, run.table().rowCount());
                // Each row read is either checked or dropped, never both and never neither,
                // whatever the mode and minimum.
                EXPECT_EQ(details.rowsRead, details.paymentsChecked + details.droppedRows.size());
                EXPECT_EQ(details.checks, checks);
            }
        }
    }
}

TEST(RunDetails, NamesTheColumnsEachModeReads) {
    const std::string bytes = fileBytes(kFixture);
    // Expected entry for a column that was found: the option's id, the column's key, and the
    // header as the file spells it.
    const auto column = [](const char* option, const char* key, const char* header) {
        return UsedColumn{option, ChosenColumn{key, header}};
    };

    Inputs run = prepare(readTable(bytes, "pay.csv"), "standard");
    // Both ways of having no column must look the same in the details: the option is still listed,
    // but with nullopt.
    run.values["invoice"] = "";             // unset
    run.values["date"] = "no_such_column";  // set, but not in the file: the search reads none
    EXPECT_EQ(detailsOf(run).columns, (std::vector<UsedColumn>{column("vendor", "vendor", "Vendor"),
                                                               column("amount", "amount", "Amount"),
                                                               {"invoice", std::nullopt},
                                                               {"date", std::nullopt}}));

    const Inputs thorough = prepare(readTable(bytes, "pay.csv"), "thorough");
    // Thorough mode adds the currency column. The standard list above leaves it out although the
    // same file has one, since it names only what that mode reads.
    EXPECT_EQ(detailsOf(thorough).columns,
              (std::vector<UsedColumn>{
                  column("vendor", "vendor", "Vendor"), column("amount", "amount", "Amount"),
                  column("invoice", "invoice", "Invoice"), column("date", "date", "Date"),
                  column("currency", "currency", "Currency")}));
}

TEST(RunDetails, KeepsTheDaysTextAndTheLimitTheSearchUses) {
    struct Case {
        const char* days;
        std::int64_t limit;
    };
    // Reading stops at the comma, so "7,5" gives 7, and spaces around the number are ignored. Text
    // without a number falls back to 30, while a negative number is kept as it is and not raised
    // to zero.
    const Case cases[] = {{"30", 30}, {"7,5", 7}, {" 12 ", 12}, {"soon", 30}, {"-3", -3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.days);
        Inputs run = prepareCsv("vendor,amount\nAcme,5\n", "standard");
        run.values["days"] = c.days;
        const RunDetails details = detailsOf(run);
        // The text is kept exactly as given, spaces included, next to the number made from it.
        EXPECT_EQ(details.daysOption, c.days);
        EXPECT_EQ(details.dayLimit, c.limit);
    }
}

TEST(RunDetails, NamesTheFileWithoutFolderAndTheWorksheet) {
    // The grid is built by hand to give buildTable a worksheet name without needing a workbook
    // file. endRow closes each row, and the first row becomes the header.
    CellGrid grid;
    for (const char* cell : {"Vendor", "Amount"}) grid.appendCell(cell);
    grid.endRow();
    for (const char* cell : {"Acme", "12"}) grid.appendCell(cell);
    grid.endRow();
    const Inputs workbook = prepare(
        buildTable(std::move(grid), "C:\\ledgers\\2026\\pay.xlsx", "Ledger 2026"), "standard");
    const RunDetails details = detailsOf(workbook);
    // Both separators have to be recognised on any platform: backslashes here, forward slashes in
    // the path below.
    EXPECT_EQ(details.fileName, "pay.xlsx");
    EXPECT_EQ(details.sheetName, "Ledger 2026");
    EXPECT_EQ(
        detailsOf(prepare(readTable("vendor,amount\nAcme,5\n", "/srv/in/pay.csv"), "standard"))
            .fileName,
        "pay.csv");
}

TEST(UtcTimestamp, WritesIso8601InUtc) {
    using namespace std::chrono;
    // The 999 milliseconds show that the fraction is cut off and not rounded; rounding would give
    // 06:45:10.
    const auto moment = sys_days(year(2026) / December / 18) + hours(6) + minutes(45) + seconds(9) +
                        milliseconds(999);
    EXPECT_EQ(utcTimestamp(moment), "2026-12-18T06:45:09Z");
    // A default time_point is the clock's epoch, and its zeros check that each field is padded to
    // two digits.
    EXPECT_EQ(utcTimestamp(system_clock::time_point{}), "1970-01-01T00:00:00Z");
}

}  // namespace
}  // namespace tessaline

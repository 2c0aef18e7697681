/*
 * Runs small CSV texts through the duplicate search and compares the reported pairs, notes and
 * figures with exact expected text. prepare() reads a CSV string into one table and maps its
 * columns, and pairsOf() flattens a result into short strings. Tests of the rules call the
 * thorough search directly through thorough(), while tests of the mode and the minimum edit the
 * option values and go through runChecks(). Row numbers in the expectations count the header as
 * row 1, so adding or moving a CSV line shifts them. The last two tests push the search past its
 * limits and check that the result says so.
 */
#include "analysis/thorough/find_thorough.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analysis/column_mapping.h"
#include "analysis/duplicates/find_duplicates.h"
#include "analysis/thorough/checks.h"
#include "core/tool_definition.h"
#include "intake/read_table.h"

namespace tessaline {
namespace {

using Strings = std::vector<std::string>;

// Holds both arguments of the search functions, so that a test can change one option and run again
// on the same table.
struct Inputs {
    TableMap tables;
    OptionValues values;
};

// The order matters: the defaults are written first, then autoMapColumns() works on those values
// together with the loaded table, and the checks option is set last so that no default replaces
// it. Filling in the defaults after the mapping would overwrite the column choices with them.
Inputs prepare(std::string_view csv) {
    Inputs run;
    run.tables["pay"] = std::make_shared<const LoadedTable>(readTable(csv, "pay.csv"));
    for (const OptionSpec& option : toolDefinition().options)
        run.values[std::string(option.id)] = std::string(option.defaultValue);
    autoMapColumns(run.values, run.tables);
    run.values["checks"] = "thorough";
    return run;
}

// Calls the thorough search directly, so the checks value set by prepare() does not select it
// here; runChecks() is the path that depends on that value.
AnalysisResult thorough(std::string_view csv) {
    const Inputs run = prepare(csv);
    return findThoroughDuplicates(run.tables, run.values);
}

// "Rows: grade: Why" of every reported pair.
Strings pairsOf(const AnalysisResult& result) {
    // Column 0 holds the row numbers and column 5 the reason, so a new column order in the result
    // table changes these strings. Each row needs a severity, because the loop dereferences it,
    // and at(0) throws if the result has no table at all.
    Strings pairs;
    const ResultTable& table = result.tables.at(0);
    for (std::size_t r = 0; r < table.rows.size(); ++r)
        pairs.push_back(std::string(table.rows[r][0]) + ": " +
                        std::string(severityName(*table.rowSeverities[r])) + ": " +
                        std::string(table.rows[r][5]));
    return pairs;
}

constexpr std::string_view kHeader = "vendor,invoice,date,amount\n";

// An empty pairs list states that nothing may be reported for these rows. The name is printed on a
// mismatch to tell which case failed.
struct RuleCase {
    const char* name;
    const char* rows;  // after kHeader; the first payment is row 2
    Strings pairs;
};

// Each rule with a pair it must report and, where one exists, a look-alike it must not.
TEST(ThoroughChecks, EachRuleReportsItsPairsAndLeavesItsDecoys) {
    // Several decoys differ from a reported case in one respect and so mark where a rule ends.
    // INV-4410 and INV-4411 pair when 7 days apart but not when 97 days apart. 1000.00 and 1200.00
    // under one number count as tax added on different dates, but not on one day. 512.37 paid
    // twice within a week under unrelated numbers is a pair, while 500.00 is not. Two equal
    // payments of one day without invoice numbers are reported, three are not.
    const RuleCase cases[] = {
        {"same invoice",
         "Acme Ltd,INV-100234,2025-01-02,812.40\nAcme,INV-100234,2025-03-02,812.40\n",
         {"2 & 3: high: Same vendor, amount and invoice number"}},
        {"look-alike letter",
         "Acme,INV-10O5,2025-01-02,812.40\nAcme,INV-1005,2025-04-02,812.40\n",
         {"2 & 3: high: Same vendor and amount, invoice numbers equal reading O = 0"}},
        {"leading zeros",
         "Acme,INV-001005,2025-01-02,812.40\nAcme,INV-1005,2025-04-02,812.40\n",
         {"2 & 3: high: Same vendor and amount, invoice numbers equal without leading zeros"}},
        {"swapped digits",
         "Acme,INV-583920,2025-01-02,812.40\nAcme,INV-589320,2025-04-02,812.40\n",
         {"2 & 3: high: Same vendor and amount, invoice numbers differ by two swapped "
          "characters"}},
        {"nearly identical",
         "Acme,BP-3310,2025-01-02,812.40\nAcme,BP-3310-A,2025-04-02,812.40\n",
         {"2 & 3: high: Same vendor and amount, invoice numbers nearly identical"}},
        {"counter step within the day limit",
         "Acme,INV-4410,2025-01-02,812.40\nAcme,INV-4411,2025-01-09,812.40\n",
         {"2 & 3: medium: Same vendor and amount within 7 days"}},
        {"counter step beyond the day limit",
         "Acme,INV-4410,2025-01-02,812.40\nAcme,INV-4411,2025-04-09,812.40\n",
         {}},
        {"another vendor record",
         "Acme Ltd,INV-204417,2025-01-02,812.40\nZenith Freight,INV-204417,2025-02-02,812.40\n",
         {"2 & 3: high: Same amount and invoice number, another vendor record"}},
        {"short invoice under other vendors",
         "Acme Ltd,100,2025-01-02,812.40\nZenith Freight,100,2025-01-03,812.40\n",
         {}},
        {"tax added",
         "Acme,INV-204417,2025-01-02,1000.00\nAcme,INV-204417,2025-01-20,1200.00\n",
         {"2 & 3: medium: Same vendor and invoice number, second amount is the first plus 20 % "
          "tax"}},
        {"one cent off",
         "Acme,INV-204417,2025-01-02,1000.00\nAcme,INV-204417,2025-01-20,999.99\n",
         {"2 & 3: medium: Same vendor and invoice number, amounts one cent apart"}},
        {"lines of other amounts on one day are no tax",
         "Acme,INV-204417,2025-01-02,1000.00\nAcme,INV-204417,2025-01-02,1200.00\n",
         {}},
        {"placeholder vendors with other invoices",
         "N/A,R-1001,2025-01-02,50.00\nN/A,R-2002,2025-01-05,50.00\n,R-3003,2025-01-06,50.00\n",
         {}},
        {"placeholder vendors with one invoice",
         "Various,R-1001,2025-01-02,50.00\nVarious,R-1001,2025-01-05,50.00\n",
         {"2 & 3: high: Same vendor, amount and invoice number"}},
        {"three lines of one day without invoice numbers",
         "Bolt Co,,2025-02-02,3.10\nBolt Co,,2025-02-02,3.10\nBolt Co,,2025-02-02,3.10\n",
         {}},
        {"two payments of one day without invoice numbers",
         "Bolt Co,,2025-02-02,3.10\nBolt Co,,2025-02-02,3.10\n",
         {"2 & 3: medium: Same vendor and amount within 0 days"}},
        {"whole sums under other invoice numbers",
         "Acme,INV-81234,2025-01-02,500.00\nAcme,INV-90711,2025-01-09,500.00\n",
         {}},
        {"a sum with cents under other invoice numbers",
         "Acme,INV-81234,2025-01-02,512.37\nAcme,INV-90711,2025-01-09,512.37\n",
         {"2 & 3: medium: Same vendor and amount within 7 days"}},
    };
    // The lists are compared whole, so an extra, missing or reordered pair fails the case.
    // EXPECT_EQ lets the remaining cases run after a failure.
    for (const RuleCase& c : cases)
        EXPECT_EQ(pairsOf(thorough(std::string(kHeader) + c.rows)), c.pairs) << c.name;
}

// The three groups share one file, so leaving one out must not disturb the others. Of rows 2 to 4,
// the first payment and its reversal drop out, which leaves row 4 without a partner. Rows 11 and
// 15 belong to a series and are still reported, because a series hides just the matches by near
// numbers or dates, and these two carry the same number.
TEST(ThoroughChecks, ReversalsInvoiceLinesAndSeriesAreLeftOutWithANote) {
    std::string csv(kHeader);
    // A payment reversed and posted again: rows 2 to 4.
    csv +=
        "Acme,INV-55501,2025-01-02,640.00\nAcme,INV-55501,2025-01-04,-640.00\n"
        "Acme,INV-55501,2025-01-06,640.00\n";
    // Four lines of one invoice, amount and day: rows 5 to 8.
    for (int line = 0; line < 4; ++line) csv += "Bolt Co,B-7781,2025-02-02,3.00\n";
    // Monthly rent with numbers in sequence, one month paid twice: rows 9 to 15.
    for (int month = 1; month <= 6; ++month)
        csv += "Cedar Rentals,RENT-412-0" + std::to_string(month) + ",2025-0" +
               std::to_string(month) + "-05,2400.00\n";
    // Month 1 is row 9, so month 3 is row 11; this line repeats its number three days later as row
    // 15. It still counts towards the series, which is why the note speaks of 7 payments and not
    // 6.
    csv += "Cedar Rentals,RENT-412-03,2025-03-08,2400.00\n";
    const AnalysisResult result = thorough(csv);
    EXPECT_EQ(pairsOf(result), Strings{"11 & 15: high: Same vendor, amount and invoice number"});
    // Findings of other severities are skipped. The comparison fixes the wording, the counts and
    // the order of the notes: reversals, then invoice lines, then series.
    Strings notes;
    for (const Finding& finding : result.findings)
        if (finding.severity == Severity::info) notes.push_back(std::string(finding.detail));
    EXPECT_EQ(notes, (Strings{
                         "1 payments were reversed by a later negative payment of the same "
                         "vendor, amount and invoice; they and their reversals were not compared.",
                         "4 payments are lines of 1 invoices, each paid in three or more equal "
                         "lines on one day; they were not compared.",
                         "1 series of payments recur at a regular interval (7 payments); pairs "
                         "in them that match only by near invoice numbers or dates are not listed.",
                     }));
}

TEST(ThoroughChecks, TwoLinesOfOneInvoiceStayAPair) {
    // Two equal lines on one day stay below the three from which payments are taken for lines of
    // one invoice, so they are compared and reported.
    EXPECT_EQ(pairsOf(thorough(std::string(kHeader) + "Bolt Co,B-7781,2025-02-02,3.50\n"
                                                      "Bolt Co,B-7781,2025-02-02,3.50\n")),
              Strings{"2 & 3: high: Same vendor, amount and invoice number"});
}

TEST(ThoroughChecks, PaymentsInOtherCurrenciesNeverPair) {
    // The currency column is picked up by the automatic mapping, as nothing else sets it. Rows 2
    // and 3 agree in vendor, invoice and amount, but EUR and GBP keep them apart. Two blank
    // currencies count as equal (rows 4 and 5), and so do usd and USD with a trailing space (rows
    // 6 and 7).
    const std::string csv =
        "vendor,invoice,date,amount,currency\n"
        "Acme,INV-100234,2025-01-02,812.40,EUR\nAcme,INV-100234,2025-01-09,812.40,GBP\n"
        "Acme,INV-100235,2025-02-02,77.10,\nAcme,INV-100235,2025-02-09,77.10,\n"
        "Acme,INV-100236,2025-03-02,91.10,usd\nAcme,INV-100236,2025-03-09,91.10,USD \n";
    EXPECT_EQ(pairsOf(thorough(csv)),
              (Strings{"4 & 5: high: Same vendor, amount and invoice number",
                       "6 & 7: high: Same vendor, amount and invoice number"}));
}

TEST(ThoroughChecks, ExposureCountsEachExtraPaymentOnce) {
    // One bill paid three times: three pairs, two extra payments.
    const AnalysisResult result = thorough(std::string(kHeader) +
                                           "Acme,INV-100234,2025-01-02,100.10\n"
                                           "Acme,INV-100234,2025-01-03,100.10\n"
                                           "Acme,INV-100234,2025-01-04,100.10\n");
    // Rows 2, 3 and 4 form the pairs 2-3, 2-4 and 3-4, but one of the three payments was due, so
    // two are extra and the amount at risk is 2 × 100.10 = 200.20. Adding up the amount per pair
    // would give 300.30.
    Strings metrics;
    for (const Metric& metric : result.metrics)
        metrics.push_back(metric.label + " " + metric.value);
    EXPECT_EQ(metrics, (Strings{"Payments checked 3", "Possible duplicates 3",
                                "Amount at risk 200.20", "Likely (high) 3", "Extra payments 2"}));
}

TEST(ThoroughChecks, TheOptionChoosesTheMode) {
    const std::string csv = std::string(kHeader) +
                            "Acme,INV-10O5,2025-01-02,812.40\n"
                            "Acme,INV-1005,2025-04-02,812.40\n";
    // The same table serves all the runs below; the checks value alone changes between them.
    Inputs run = prepare(csv);
    EXPECT_EQ(checksModeOf(run.values), ChecksMode::thorough);
    EXPECT_EQ(pairsOf(runChecks(run.tables, run.values)).size(), 1u);
    // The value is matched exactly: an empty string and the capitalized Thorough both select the
    // standard checks instead of raising an error.
    for (const char* standard : {"standard", "", "Thorough"}) {
        run.values["checks"] = standard;
        EXPECT_EQ(checksModeOf(run.values), ChecksMode::standard) << standard;
        const AnalysisResult result = runChecks(run.tables, run.values);
        // The summary text stands in for the whole result when the two paths are compared.
        EXPECT_EQ(result.summary, findDuplicates(run.tables, run.values).summary);
    }
}

TEST(ThoroughChecks, AStandardResultNotesThePairsThoroughChecksLeaveOut) {
    // Weekly bills of one amount with numbers in sequence: each week pairs with the next few in
    // the standard search; thorough checks see a series.
    std::string csv(kHeader);
    // Makes four bills a month, on days 1, 8, 15 and 22, with the number rising by one each time:
    // week 0 is INV-4410 on 2025-1-1, week 5 is INV-4415 on 2025-2-8 and week 29 is INV-4439 on
    // 2025-8-8. Months and days have no leading zero, so the dates must be readable in that form.
    for (int week = 0; week < 30; ++week)
        csv += "Acme,INV-" + std::to_string(4410 + week) + ",2025-" + std::to_string(1 + week / 4) +
               "-" + std::to_string(1 + 7 * (week % 4)) + ",812.40\n";
    Inputs run = prepare(csv);
    run.values["checks"] = "standard";
    const AnalysisResult noted = runChecksNotingThoroughOnes(run.tables, run.values);
    ASSERT_TRUE(noted.pairsThoroughLeavesOut.has_value());
    // The count equals the number of rows in the standard result, so thorough checks would list
    // none of these pairs.
    EXPECT_EQ(*noted.pairsThoroughLeavesOut, noted.tables.at(0).rows.size());
    EXPECT_TRUE(suggestsThoroughChecks(noted));
    // Plain runChecks() leaves the field unset; the count is there for callers of
    // runChecksNotingThoroughOnes().
    EXPECT_FALSE(runChecks(run.tables, run.values).pairsThoroughLeavesOut.has_value());

    run.values["checks"] = "thorough";
    // In thorough mode there is no standard result to compare, so the field stays empty.
    EXPECT_FALSE(runChecksNotingThoroughOnes(run.tables, run.values).pairsThoroughLeavesOut);
}

// Both modes leave out payments below the minimum and say how many.
TEST(ThoroughChecks, PaymentsBelowTheMinimumAreLeftOutInBothModes) {
    // Rows 2 to 8 hold seven payments. With a minimum of 10, rows 2 to 6 drop out, the negative
    // one among them, and the two payments of exactly 10.00 stay, so the limit itself is included.
    const std::string csv = std::string(kHeader) +
                            "Acme,INV-1,2025-01-02,0.01\n"
                            "Acme,INV-1,2025-01-02,-0.01\n"
                            "Acme,INV-1,2025-01-03,0.01\n"
                            "Acme,INV-2,2025-01-03,9.99\n"
                            "Acme,INV-2,2025-01-04,9.99\n"
                            "Acme,INV-3,2025-01-05,10.00\n"
                            "Acme,INV-3,2025-01-05,10.00\n";
    for (const char* mode : {"standard", "thorough"}) {
        SCOPED_TRACE(mode);
        Inputs run = prepare(csv);
        run.values["checks"] = mode;
        // The spaces around the number must not matter.
        run.values["minimum"] = " 10 ";
        const AnalysisResult result = runChecks(run.tables, run.values);
        EXPECT_EQ(pairsOf(result), Strings{"7 & 8: high: Same vendor, amount and invoice number"});
        EXPECT_EQ(result.metrics.at(0).value, "2");
        ASSERT_FALSE(result.findings.empty());
        // The note is expected as the last finding. The assertion before this line keeps size() -
        // 1 from wrapping round on an empty list.
        const Finding note = result.findings[result.findings.size() - 1];
        EXPECT_EQ(note.severity, Severity::info);
        EXPECT_EQ(note.detail, "5 payments below 10.00 were left out of the search.");
        // Empty, zero and unreadable text each mean no minimum at this level, so all seven
        // payments are checked again. The command line is stricter and refuses ten for
        // --min-amount.
        for (const char* none : {"", "0", "ten"}) {
            run.values["minimum"] = none;
            EXPECT_EQ(runChecks(run.tables, run.values).metrics.at(0).value, "7") << none;
        }
    }
}

TEST(ThoroughChecks, PastThePairBoundKeepsTheMostValuableAndCountsTheRest) {
    // One bill paid 640 times over: 204,480 pairs, fewer than the keeper holds at once.
    std::string csv(kHeader);
    // 640 × 639 / 2 = 204,480 pairs of 100.25 and one pair of 900.00 make 204,481; keeping 200,000
    // leaves the 4,481 named in the notice. The equal payments fill rows 2 to 641, so the 900.00
    // pair is rows 642 and 643.
    for (int i = 0; i < 640; ++i) csv += "Acme,INV-100234,,100.25\n";
    csv += "Acme,INV-100235,,900.00\nAcme,INV-100235,,900.00\n";
    const AnalysisResult result = thorough(csv);
    const Strings pairs = pairsOf(result);
    // A wrong size stops the test here, before back() could be called on an empty vector.
    ASSERT_EQ(pairs.size(), kMaxReportedPairs);
    // The most valuable pair stands last in the file, so a search that simply stopped after
    // 200,000 pairs in row order would have lost it.
    EXPECT_EQ(pairs.back(), "642 & 643: high: Same vendor, amount and invoice number");
    EXPECT_EQ(result.incompleteNotice,
              "The search kept the 200000 most likely pairs; 4481 more, of 100.25 or less, were "
              "left out.");
}

TEST(ThoroughChecks, AFileOfOneBillStaysBounded) {
    // Every payment pairs with every other of its amount; undated, so none are invoice lines.
    std::string csv(kHeader);
    // i % 2 splits the payments into 300 of 100.25 and 300 of 101.25. Each half gives 300 × 299 /
    // 2 = 44,850 pairs of equal amount, 89,700 together, fewer than the 200,000 kept in the test
    // above. The notice is therefore expected from the limit passed as the third argument.
    for (int i = 0; i < 600; ++i)
        csv += "Acme,INV-100234,," + std::to_string(100 + i % 2) + ".25\n";
    const Inputs run = prepare(csv);
    const AnalysisResult limited = findThoroughDuplicates(run.tables, run.values, 200'000);
    EXPECT_FALSE(limited.incompleteNotice.empty());
}

}  // namespace
}  // namespace tessaline

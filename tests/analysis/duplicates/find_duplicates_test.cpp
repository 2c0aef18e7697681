/*
 * Runs findDuplicates on small CSV texts and checks its pairs, metrics, summary, templates and
 * findings. The helpers turn a CSV into a table and option values, call the search, and reduce the
 * result to short strings such as "2 & 4: Same vendor, amount and invoice number", which the tests
 * compare as whole lists, so order counts as much as content. The early tests fix the matching
 * rules by hand-worked cases. The later ones build tables large enough for threads, budgets and
 * size limits to matter, and compare them with a plain all-pairs search or with counts worked out
 * by arithmetic.
 */
#include "analysis/duplicates/find_duplicates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "analysis/amount.h"
#include "analysis/column_mapping.h"
#include "analysis/dates.h"
#include "analysis/duplicates/search_budget.h"
#include "analysis/duplicates/similarity.h"
#include "analysis/duplicates/text_keys.h"
#include "core/failures.h"
#include "core/tool_definition.h"
#include "intake/read_table.h"
#include "tests/test_random.h"

namespace tessaline {
namespace {

using Strings = std::vector<std::string>;

// What findDuplicates takes, kept together so that a test can alter a copy of the values and
// search the same table again.
struct Inputs {
    // Keyed by input id; the tests use the one id "pay".
    TableMap tables;
    OptionValues values;
};

// Order matters here: the options' defaults come first, the automatic column choice works on top
// of them, and the overrides are written last so that they win. An override of "" can therefore
// clear a column that was chosen automatically.
Inputs prepare(std::string_view csv, const OptionValues& overrides = {}) {
    Inputs run;
    run.tables["pay"] = std::make_shared<const LoadedTable>(readTable(csv, "pay.csv"));
    for (const OptionSpec& option : toolDefinition().options)
        run.values[std::string(option.id)] = std::string(option.defaultValue);
    autoMapColumns(run.values, run.tables);
    for (const auto& [id, value] : overrides) run.values[id] = value;
    return run;
}

// The inputs go out of scope when this returns, so a result read by the tests has to keep alive
// whatever text its cells show.
AnalysisResult analyse(std::string_view csv, const OptionValues& overrides = {}) {
    const Inputs run = prepare(csv, overrides);
    return findDuplicates(run.tables, run.values);
}

// The "Rows" and "Why" cells of every reported pair.
Strings pairsOf(const AnalysisResult& result) {
    Strings pairs;
    // Cell 0 is "Rows" and cell 5 is "Why"; at(0) throws, and so fails the test, if the result has
    // no table at all.
    for (const auto& row : result.tables.at(0).rows)
        pairs.push_back(std::string(row[0]) + ": " + std::string(row[5]));
    return pairs;
}

Strings metricValues(const AnalysisResult& result) {
    Strings values;
    for (const Metric& metric : result.metrics) values.push_back(metric.value);
    return values;
}

// The pattern with each "{name}" replaced by its argument's value.
std::string filledPattern(const TextTemplate& made, std::string_view text) {
    std::string filled(made.pattern);
    // Each argument replaces the first occurrence of its placeholder. With the pattern "{vendor}:
    // possible duplicate" and the argument vendor = "Northwind Traders", the result is "Northwind
    // Traders: possible duplicate".
    for (const auto& [name, value] : made.argumentsIn(text)) {
        const std::string placeholder = "{" + name + "}";
        const std::size_t at = filled.find(placeholder);
        // An argument the pattern does not use gives a text that cannot pass for the expected one,
        // so the caller's comparison fails and names the placeholder. A placeholder left without
        // an argument stays in the text and fails the comparison as well.
        if (at == std::string::npos) return "(no " + placeholder + " in the pattern)";
        filled.replace(at, placeholder.size(), value);
    }
    return filled;
}

// Every shown text is its template filled in, so translating the pattern loses nothing.
void expectTemplatesGiveTheTexts(const AnalysisResult& result) {
    for (const Finding& finding : result.findings) {
        EXPECT_EQ(filledPattern(finding.titleTemplate, finding.title), finding.title);
        EXPECT_EQ(filledPattern(finding.detailTemplate, finding.detail), finding.detail);
    }
    // The summary's template does not cover the notice, which the summary carries at its end after
    // a space. It is added by hand before comparing, and without the space when there is none.
    const std::string notice = result.incompleteNotice.empty() ? "" : " " + result.incompleteNotice;
    EXPECT_EQ(filledPattern(result.summaryTemplate, result.summary) + notice, result.summary);
    EXPECT_EQ(filledPattern(result.incompleteNoticeTemplate, result.incompleteNotice),
              result.incompleteNotice);
}

// Each finding tells of one table row: the high ones first, then the medium ones, each in the
// table's order, with the row's vendor, rows and amount.
void expectFindingsFollowTheRows(const AnalysisResult& result) {
    const ResultTable& table = result.tables.at(0);
    Strings expected;
    // Two passes over the table, one a severity, give the expected order: a stable sort by
    // severity written out plainly. Rows of one severity keep the table's order.
    for (const Severity severity : {Severity::high, Severity::medium}) {
        for (std::size_t i = 0; i < table.rows.size(); ++i) {
            if (table.rowSeverities[i] != severity) continue;
            const std::string rows(table.rows[i][0]);
            // The cell "2 & 4" is cut at its first and its last space, which gives "2" and "4" and
            // so "rows 2 and 4", the wording used in the findings.
            const std::string pair = "rows " + rows.substr(0, rows.find(' ')) + " and " +
                                     rows.substr(rows.rfind(' ') + 1);
            expected.push_back(std::string(table.rows[i][1]) + ": possible duplicate | " + pair +
                               " | " + std::string(table.rows[i][4]));
        }
    }
    Strings found;
    for (const Finding& finding : result.findings) {
        // The last "(" opens the part naming the rows, so an earlier parenthesis in the text does
        // no harm. The length leaves out the closing ")." as well: "... (rows 7 and 9)." gives
        // "rows 7 and 9".
        const std::size_t open = finding.detail.rfind('(');
        found.push_back(
            std::string(finding.title) + " | " +
            std::string(finding.detail.substr(open + 1, finding.detail.size() - open - 3)) + " | " +
            std::string(finding.amount));
    }
    EXPECT_EQ(found, expected);
}

// The tool's own sample is the input, so a change to that sample has to be followed here. Its four
// pairs cover the three reasons for a match: equal invoices, nearly identical invoices and close
// dates.
TEST(FindDuplicates, FindsTheFourPairsOfTheSample) {
    const AnalysisResult result = analyse(toolDefinition().inputs[0].sampleCsv);
    EXPECT_EQ(pairsOf(result),
              (Strings{
                  "2 & 4: Same vendor, amount and invoice number",
                  "3 & 6: Same vendor, amount and invoice number",
                  "5 & 8: Same vendor and amount, invoice numbers nearly identical",
                  "7 & 9: Same vendor and amount within 8 days",
              }));
    // An ASSERT rather than an EXPECT, because the lines after it index into the metrics and must
    // not run on a shorter list.
    ASSERT_EQ(result.metrics.size(), 4u);
    // Payments checked, pairs found, money at stake and pairs of high severity, in that order. The
    // three invoice matches are high; the pair matched by date alone is medium.
    EXPECT_EQ(metricValues(result), (Strings{"9", "4", "9,622.60", "3"}));
    EXPECT_EQ(result.metrics[0].label, "Payments checked");
    EXPECT_EQ(result.metrics[1].tone, Tone::bad);
    EXPECT_EQ(result.metrics[2].tone, Tone::bad);
    EXPECT_EQ(result.metrics[3].label, "Likely (high)");
    EXPECT_EQ(
        result.summary,
        "4 pairs look like the same bill paid twice, worth 9,622.60. Vendor names are matched "
        "loosely (\u201CAtlas Supplies Ltd\u201D = \u201CAtlas Supplies\u201D) and invoice "
        "numbers ignore punctuation. Confirm each pair, then request refunds or credits.");
    const ResultTable& table = result.tables.at(0);
    EXPECT_EQ(table.title, "Possible duplicate payments");
    EXPECT_EQ(table.columns, (Strings{"Rows", "Vendor", "Invoices", "Dates", "Amount", "Why"}));
    EXPECT_EQ(table.rows[0], (Strings{"2 & 4", "Northwind Traders", "INV-2041 / INV2041",
                                      "2026-09-02 / 2026-09-19", "4,820.00",
                                      "Same vendor, amount and invoice number"}));
    EXPECT_EQ(table.rowSeverities,
              (std::vector<std::optional<Severity>>{Severity::high, Severity::high, Severity::high,
                                                    Severity::medium}));
    ASSERT_EQ(result.findings.size(), 4u);
    EXPECT_EQ(result.findings[0].title, "Northwind Traders: possible duplicate");
    EXPECT_EQ(result.findings[3].detail, "Same vendor and amount within 8 days (rows 7 and 9).");
    EXPECT_EQ(result.findings[3].amount, "212.10");
    EXPECT_TRUE(result.incompleteNotice.empty());
    EXPECT_EQ(result.findings[0].titleTemplate.pattern, "{vendor}: possible duplicate");
    EXPECT_EQ(result.findings[3].detailTemplate.pattern,
              "Same vendor and amount within {days} days (rows {a} and {b}).");
    // The arguments are read back out of the finished text, in the order their placeholders stand
    // in the pattern.
    EXPECT_EQ(
        result.findings[3].detailTemplate.argumentsIn(result.findings[3].detail),
        (std::vector<std::pair<std::string, std::string>>{{"days", "8"}, {"a", "7"}, {"b", "9"}}));
    expectTemplatesGiveTheTexts(result);
}

// Rows 7 and 9 of the sample are 8 days apart and match by date alone. A limit of 7 drops just
// that pair and leaves the three matched by invoice; 8.9 shows that a fractional limit is accepted
// and still admits 8 days.
TEST(FindDuplicates, DayLimitOnlyAffectsPairsMatchedByDate) {
    const std::string_view sample = toolDefinition().inputs[0].sampleCsv;
    EXPECT_EQ(pairsOf(analyse(sample, {{"days", "7"}})).size(), 3u);
    EXPECT_EQ(pairsOf(analyse(sample, {{"days", "8.9"}})).size(), 4u);
}

// One table of a few rows with the pairs it must give, in the form and order of pairsOf. The
// options are overrides for prepare; an empty map leaves the defaults and the automatic columns.
struct PairCase {
    const char* name;
    std::string csv;
    OptionValues options;
    Strings expected;
};

TEST(FindDuplicates, PairsByTheRules) {
    // Row numbers count the header as row 1, so the first payment is row 2. In the first case
    // 100.001 and 100.004 both round to 100.00 and meet row 2, while -100.00 meets nothing. One
    // differing digit in five gives a similarity of 0.8 and counts as near; one in four gives
    // 0.75, and that pair is found by its dates instead. In the last case 25/12/2024 can only be
    // day first, so 03/01/2025 is 3 January, 9 days later, and 1 March is 57 days after that; rows
    // 2 and 4, 66 days apart, exceed the limit of 60.
    const PairCase cases[] = {
        {"opposite signs never pair; amounts meet at the cent",
         "vendor,amount,date\nA,100.00,2024-01-01\nA,-100.00,2024-01-01\nA,100.001,2024-01-02\nA,"
         "100.004,2024-01-03\n",
         {},
         {"2 & 4: Same vendor and amount within 1 days",
          "2 & 5: Same vendor and amount within 2 days",
          "4 & 5: Same vendor and amount within 1 days"}},
        {"empty and noise-only vendors are the same vendor",
         "vendor,amount,date\n,5,2024-01-01\n,5,2024-01-01\nInc.,7,2024-01-01\nThe "
         "Company,7,2024-01-01\n",
         {},
         {"2 & 3: Same vendor and amount within 0 days",
          "4 & 5: Same vendor and amount within 0 days"}},
        {"vendor similarity",
         "vendor,amount,date\nAcme,1,2024-01-01\nAcme Corp,1,2024-01-01\nAcme Supply,2,2024-01-01\n"
         "Acme Supplies,2,2024-01-01\nBlue Peak Logistics,3,2024-01-01\nBluePeak "
         "Logistics,3,2024-01-01\n",
         {},
         {"2 & 3: Same vendor and amount within 0 days",
          "6 & 7: Same vendor and amount within 0 days"}},
        {"equal invoices pair whatever the dates",
         "vendor,amount,invoice,date\nA,9,X-1,2001-01-01\nA,9,x1,2024-01-01\nA,9,x1,\n",
         {},
         {"2 & 3: Same vendor, amount and invoice number",
          "2 & 4: Same vendor, amount and invoice number",
          "3 & 4: Same vendor, amount and invoice number"}},
        {"nearly identical invoices at 0.8, not at 0.75",
         "vendor,amount,invoice,date\nA,9,12345,2020-01-01\nA,9,12346,2024-01-01\nB,8,1234,2024-01-"
         "01\n"
         "B,8,1235,2024-01-05\n",
         {},
         {"2 & 3: Same vendor and amount, invoice numbers nearly identical",
          "4 & 5: Same vendor and amount within 4 days"}},
        {"no date column and no invoice match: nothing",
         "vendor,amount,invoice\nA,9,1\nA,9,2\n",
         {},
         {}},
        {"zero and zero-cent amounts are not payments",
         "vendor,amount,date\nA,0,2024-01-01\nA,0.004,2024-01-01\nA,-0.004,2024-01-01\nA,abc,2024-"
         "01-01\n",
         {},
         {}},
        {"days 0 admits the same day only; -1 nothing",
         "vendor,amount,date\nA,1,2024-01-01\nA,1,2024-01-01\nA,1,2024-01-02\n",
         {{"days", "0"}},
         {"2 & 3: Same vendor and amount within 0 days"}},
        {"negative day limit",
         "vendor,amount,date\nA,1,2024-01-01\nA,1,2024-01-01\n",
         {{"days", "-1"}},
         {}},
        {"decimal commas and parentheses",
         "vendor;amount;date\nA;1.234,50;01/02/2024\nA;1234.5;03/02/"
         "2024\nB;(12,00);2024-01-01\nB;-12;2024-01-01\n",
         {},
         {"2 & 3: Same vendor and amount within 2 days",
          "4 & 5: Same vendor and amount within 0 days"}},
        {"the column's day/month order",
         "vendor,amount,date\nA,1,25/12/2024\nA,1,03/01/2025\nA,1,01/03/2025\n",
         {{"days", "60"}},
         {"2 & 3: Same vendor and amount within 9 days",
          "3 & 4: Same vendor and amount within 57 days"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pairsOf(analyse(c.csv, c.options)), c.expected);
    }
}

TEST(FindDuplicates, ShowsCellTextsOfSetColumns) {
    // Two empty invoice cells do not count as equal invoices; this pair is found by its dates. The
    // column still shows both empty cells, joined by the separator.
    const AnalysisResult withEmptyInvoices =
        analyse("vendor,amount,invoice,date\nA,9,,2024-01-01\nA,9,,2024-01-02\n");
    EXPECT_EQ(withEmptyInvoices.tables[0].rows.at(0)[2], " / ");
    // Same vendor and same amount are not enough: with neither an invoice nor a date to go by, the
    // two payments are not reported.
    const AnalysisResult noOptionalColumns =
        analyse("vendor,amount\nA,9\nA,9\n", {{"invoice", ""}, {"date", ""}});
    EXPECT_TRUE(noOptionalColumns.tables[0].rows.empty());
    // A column name the table lacks is not refused but reads as empty cells. The equal invoices
    // still make the pair, and its dates show as blank.
    const AnalysisResult unknownDateColumn =
        analyse("vendor,amount,invoice\nA,9,1\nA,9,1\n", {{"date", "nosuchcolumn"}});
    EXPECT_EQ(unknownDateColumn.tables[0].rows.at(0)[3], " / ");
}

TEST(FindDuplicates, ReportsNoPaymentsWithAnEmptyTable) {
    // With an amount column that does not exist no row has a readable amount, so no row counts as
    // a payment. The result still has to be complete: summary, four metrics and a table with its
    // six headings.
    const AnalysisResult result = analyse("vendor,amount\nA,x\n", {{"amount", "nosuchcolumn"}});
    EXPECT_EQ(result.summary, "No duplicate payments found among 0 payments.");
    expectTemplatesGiveTheTexts(result);
    EXPECT_EQ(metricValues(result), (Strings{"0", "0", "0.00", "0"}));
    EXPECT_EQ(result.metrics[1].tone, Tone::good);
    EXPECT_EQ(result.metrics[2].tone, Tone::good);
    ASSERT_EQ(result.tables.size(), 1u);
    EXPECT_EQ(result.tables[0].columns.size(), 6u);
    EXPECT_TRUE(result.tables[0].rows.empty());
    // Two payments of one amount but unlike vendors are counted as payments and give no pair.
    EXPECT_EQ(analyse("vendor,amount\nA,1\nB,1\n").summary,
              "No duplicate payments found among 2 payments.");
}

// The worth of a pair is one payment, the part that may have been paid too much: two payments of
// 1.00 give 1.00, not 2.00.
TEST(FindDuplicates, OnePairSummaryHasNoSingular) {
    EXPECT_TRUE(
        analyse("vendor,amount,date\nA,1,2024-01-01\nA,1,2024-01-01\n")
            .summary.starts_with("1 pairs look like the same bill paid twice, worth 1.00."));
}

TEST(FindDuplicates, SortsFindingsBySeverityKeepingTableOrder) {
    // The 5 comes first in the file, so its medium pair leads the table, while the high pair of
    // the 6 leads the findings. The two orders differ on purpose; the table follows the order in
    // which amounts first appear.
    const AnalysisResult result =
        analyse("vendor,amount,invoice,date\nA,5,,2024-01-01\nA,5,,2024-01-02\nB,6,Q1,\nB,6,Q1,\n");
    EXPECT_EQ(pairsOf(result), (Strings{"2 & 3: Same vendor and amount within 1 days",
                                        "4 & 5: Same vendor, amount and invoice number"}));
    EXPECT_EQ(result.findings[0].severity, Severity::high);
    EXPECT_EQ(result.findings[1].severity, Severity::medium);
    expectFindingsFollowTheRows(result);
}

TEST(FindDuplicates, RefusesMissingInputsInOrder) {
    const Inputs run = prepare("vendor,amount\nA,1\n");
    OptionValues values = run.values;
    // Both required columns are cleared at once, so the message tells which of them is checked
    // first.
    values["vendor"] = "";
    values["amount"] = "";
    try {
        findDuplicates(run.tables, values);
        // Reached only if nothing was thrown; without it the test would pass when the missing
        // column is accepted.
        FAIL();
    } catch (const ValidationProblem& problem) {
        EXPECT_STREQ(problem.what(), "Choose the vendor column.");
    }
    // A missing table is refused with the same type of exception as a missing column.
    EXPECT_THROW(findDuplicates({}, run.values), ValidationProblem);
}

TEST(FindDuplicates, NonFiniteDaysIsAnUnexpectedError) {
    const Inputs run = prepare("vendor,amount\nA,1\n");
    // "1e999" is too large for a double, so it belongs with the infinities although it is written
    // as a number.
    for (const char* days : {"NaN", "Infinity", "-Infinity", "1e999"}) {
        SCOPED_TRACE(days);
        OptionValues values = run.values;
        values["days"] = days;
        EXPECT_THROW(findDuplicates(run.tables, values), std::domain_error);
    }
    OptionValues huge = run.values;
    // Finite, but far beyond the range of a 64-bit day count, so it must be accepted as a limit
    // without being converted blindly.
    huge["days"] = "1e300";
    EXPECT_NO_THROW(findDuplicates(run.tables, huge));
}

// The all-pairs definition, written plainly: every pair in every amount group.
Strings bruteForcePairs(const LoadedTable& table, std::int64_t dayLimit) {
    // A payment with its keys worked out once. The row is the index of the data row from zero; it
    // becomes the shown row number only when a pair is written.
    struct Rec {
        std::size_t row;
        std::string amountKey, vendor, invoice;
        std::optional<Date> date;
    };
    DateOrderDetector detector;
    // The detector has to see every date before the first one is parsed, including those of rows
    // that turn out not to be payments, since one clear date settles how the ambiguous ones are
    // read.
    for (std::size_t i = 0; i < table.rowCount(); ++i) detector.add(table.row(i).value("date"));
    std::vector<Rec> records;
    std::vector<std::string> groupOrder;
    for (std::size_t i = 0; i < table.rowCount(); ++i) {
        const auto amount = parseAmount(table.row(i).value("amount"));
        if (!amount || roundedCents(*amount) == 0) continue;
        // Grouping by the text with two decimals puts amounts that differ below the cent into one
        // group and keeps the sign, so 100.00 and -100.00 stay apart.
        const std::string key = fixedTwoDecimals(*amount);
        // Groups are kept in order of first appearance, because the table lists its pairs in that
        // order. The linear search is slow but plain, which is what a reference needs.
        if (std::find(groupOrder.begin(), groupOrder.end(), key) == groupOrder.end())
            groupOrder.push_back(key);
        records.push_back({i, key, vendorKey(table.row(i).value("vendor")),
                           invoiceKey(table.row(i).value("invoice")),
                           parseDate(table.row(i).value("date"), detector.order())});
    }
    Strings pairs;
    for (const std::string& group : groupOrder) {
        // The earlier row comes first in each pair, and pairs are ordered by group, then first
        // row, then second row. The tests compare lists in order, so this nesting is part of the
        // definition.
        for (std::size_t a = 0; a < records.size(); ++a) {
            for (std::size_t b = a + 1; b < records.size(); ++b) {
                const Rec& x = records[a];
                const Rec& y = records[b];
                if (x.amountKey != group || y.amountKey != group) continue;
                // Equal keys are accepted before any measuring, which also settles two empty keys:
                // they are the same vendor.
                if (x.vendor != y.vendor && textSimilarity(x.vendor, y.vendor) < 0.85) continue;
                std::string why;
                const bool same = !x.invoice.empty() && x.invoice == y.invoice;
                // Near means that one invoice contains the other or that they are at least 0.8
                // alike. Both must be non-empty, because an empty text is contained in every other
                // and would match them all.
                const bool near = !same && !x.invoice.empty() && !y.invoice.empty() &&
                                  (x.invoice.find(y.invoice) != std::string::npos ||
                                   y.invoice.find(x.invoice) != std::string::npos ||
                                   textSimilarity(x.invoice, y.invoice) >= 0.8);
                // The strongest reason wins, so a pair with matching invoices does not mention its
                // dates however close they are. Dates are consulted last, and a pair lacking
                // either date is dropped at that point.
                if (same) {
                    why = "Same vendor, amount and invoice number";
                } else if (near) {
                    why = "Same vendor and amount, invoice numbers nearly identical";
                } else if (x.date && y.date &&
                           std::llabs(dayNumber(*x.date) - dayNumber(*y.date)) <= dayLimit) {
                    why = "Same vendor and amount within " +
                          std::to_string(std::llabs(dayNumber(*x.date) - dayNumber(*y.date))) +
                          " days";
                } else {
                    continue;
                }
                // Plus 2 turns the zero-based data row into the row of the file: one for the
                // header and one for counting from 1.
                pairs.push_back(std::to_string(x.row + 2) + " & " + std::to_string(y.row + 2) +
                                ": " + why);
            }
        }
    }
    return pairs;
}

// Groups of over a hundred payments of one amount, vendors with near spellings, invoices that
// are equal, contained or a digit apart, and dates a few days apart.
std::string largeGroupsCsv() {
    const Strings vendors = {"Atlas Supplies",
                             "Atlas Supply",
                             "Atlas Supplies Ltd",
                             "Atlass Supplies",
                             "Cedar Office",
                             "Cedar Offices",
                             "",
                             "Inc."};
    std::string csv = "vendor,amount,invoice,date\n";
    // The seed is fixed, so the tests that call this get the same table each time and a failure
    // can be repeated.
    testing_support::TestRandom random(12345);
    for (int i = 0; i < 400; ++i) {
        // One draw a statement: the operands of one expression may be drawn in any order.
        const std::string& vendor = vendors[random.below(vendors.size())];
        const std::string amount = random.below(3) == 0 ? "250.00" : "1,250.00";
        const std::string invoice = std::to_string(100 + random.below(40));
        const std::string suffix = random.below(5) == 0 ? "A" : "";
        const std::string day = std::to_string(10 + random.below(19));
        csv += vendor + "," + amount + ",INV-" + invoice + suffix + ",2024-03-" + day + "\n";
    }
    return csv;
}

TEST(FindDuplicates, LargeGroupsMatchTheAllPairsDefinition) {
    // The limit of 3 days is given twice, here as an option and below to the reference search; the
    // two must be changed together.
    const Inputs inputs = prepare(largeGroupsCsv(), {{"days", "3"}});
    const AnalysisResult result = findDuplicates(inputs.tables, inputs.values);
    EXPECT_EQ(pairsOf(result), bruteForcePairs(*inputs.tables.at("pay"), 3));
    // Enough pairs that the findings are written alongside the table.
    EXPECT_GT(result.findings.size(), 2000u);
    expectFindingsFollowTheRows(result);
}

TEST(FindDuplicates, PairsAcrossThePartsOfALargeTable) {
    // Large tables are read in parts on two threads at once. Each payment of the first half
    // has its twin in the second, which holds them in another order, so that its vendors come
    // in another order too; unreadable or zero amounts lie all through the table, so that the
    // pieces read at once leave gaps to close.
    constexpr int kTwins = 10'000;
    // 7919 shares no factor with 10,000, so the positions 0 to 9,999 hit each twin exactly once,
    // in a scattered order: position 1 holds twin 7919 and position 2 holds twin 5838. The product
    // stays below 80 million and fits an int. A new kTwins must keep both properties.
    const auto twinAt = [](int position) { return position * 7919 % kTwins; };
    const auto line = [](int twin, bool second) {
        // Twins 5, 102, 199 and so on have no usable amount in either half: unreadable in the
        // first, zero cents once rounded in the second.
        const bool unusable = twin % 97 == 5;
        const std::string amount =
            unusable ? (second ? "0.004" : "n/a") : std::to_string(twin + 1) + ".25";
        return "Vendor " + std::to_string(twin % 50) + "," + amount + ",INV-" +
               std::to_string(twin) + "\n";
    };
    std::string csv = "vendor,amount,invoice\n";
    for (int position = 0; position < kTwins; ++position) csv += line(position, false);
    std::vector<int> secondPosition(kTwins);
    for (int position = 0; position < kTwins; ++position) {
        csv += line(twinAt(position), true);
        // The inverse of twinAt: where in the second half a given twin lies, which the expected
        // row numbers need.
        secondPosition[twinAt(position)] = position;
    }
    const AnalysisResult result = analyse(csv);
    Strings expected;
    for (int twin = 0; twin < kTwins; ++twin)
        if (twin % 97 != 5)
            expected.push_back(std::to_string(twin + 2) + " & " +
                               std::to_string(kTwins + secondPosition[twin] + 2) +
                               ": Same vendor, amount and invoice number");
    EXPECT_EQ(pairsOf(result), expected);
    // The unusable twins run from 5 to 9,996 in steps of 97, which makes 9,994 / 97 + 1 = 104.
    // That leaves 2 * 9,896 = 19,792 payments.
    EXPECT_EQ(result.metrics[0].value, std::to_string(2 * (kTwins - ((kTwins - 6) / 97 + 1))));
    expectFindingsFollowTheRows(result);
}

TEST(FindDuplicates, ALargeTableTakesItsDateOrderFromEveryDateCell) {
    // A large table's date order is read in pieces on two threads, while its payments are
    // grouped. Its only evidence here lies in the last row, and in one case in the first as
    // well, neither a payment; 03/04 and 05/04 are 2 days apart day first (as when the
    // evidence is mixed) and 61 month first.
    struct Case {
        const char* firstDate;
        const char* lastDate;
        Strings pairs;
    };
    const Strings twoDaysApart{"3 & 4: Same vendor and amount within 2 days"};
    const std::vector<Case> cases = {
        {"01/01/2024", "25/12/2024", twoDaysApart},
        {"01/01/2024", "12/25/2024", {}},
        {"12/25/2024", "25/12/2024", twoDaysApart},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.firstDate) + " " + c.lastDate);
        // The amount "n/a" keeps this row from being a payment, while its date still counts as
        // evidence. It takes row 2, which puts the Acme payments in rows 3 and 4.
        std::string csv = "vendor,amount,date\nEarly,n/a," + std::string(c.firstDate) + "\n";
        csv += "Acme,10.00,03/04/2024\nAcme,10.00,05/04/2024\n";
        // The amounts start at 11.00 and differ from each other, so no loner joins the 10.00
        // group. Their date, 01/01, reads the same either way and adds no evidence of its own.
        for (int i = 0; i < 20'000; ++i)
            csv += "Loner " + std::to_string(i) + "," + std::to_string(i + 11) + ".00,01/01/2024\n";
        csv += "Late,n/a," + std::string(c.lastDate) + "\n";
        EXPECT_EQ(pairsOf(analyse(csv, {{"days", "3"}})), c.pairs);
    }
}

TEST(FindDuplicates, ALargeTableGivesWhatOneSearchGives) {
    // A large table is searched in pieces on two threads at once. Payments alone in their
    // amount add no work and no pairs, so the same pairing rows with and without many of them
    // after must give the same pairs and notices, whether the limits stop the search in the
    // first amount's pairs, the second's or not at all.
    const auto bills = [](int copies) {
        std::string csv = "vendor,amount,invoice\n";
        for (const char* amount : {"1.00", "2.00"})
            for (int i = 0; i < copies; ++i) csv += "Same," + std::string(amount) + ",X\n";
        return csv;
    };
    struct Case {
        const char* name;
        std::string csv;
        std::uint64_t budget;
    };
    // 250 copies make 31,125 pairs an amount, 350 make 61,075; each pair costs 16 steps.
    const std::vector<Case> cases = {
        {"no limit reached", bills(100), kSearchStepBudget},
        {"the pair bound reached in the second amount", bills(350), kSearchStepBudget},
        {"the budget spent in the second amount", bills(250), 800'000},
        {"the budget spent in the first amount", bills(250), 300'000},
    };
    std::string loners;
    for (int i = 0; i < 20'000; ++i)
        loners += "Loner " + std::to_string(i) + "," + std::to_string(i + 3) + ".00,\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Inputs small = prepare(c.csv);
        // The loners go after the bills so that the bills keep their row numbers and the pairs can
        // be compared as text.
        const Inputs large = prepare(c.csv + loners);
        const AnalysisResult one = findDuplicates(small.tables, small.values, c.budget);
        const AnalysisResult halves = findDuplicates(large.tables, large.values, c.budget);
        EXPECT_EQ(pairsOf(halves), pairsOf(one));
        EXPECT_EQ(halves.incompleteNotice, one.incompleteNotice);
        // All but the payments checked, which count the loners.
        Strings halvesMetrics = metricValues(halves);
        Strings oneMetrics = metricValues(one);
        halvesMetrics.erase(halvesMetrics.begin());
        oneMetrics.erase(oneMetrics.begin());
        EXPECT_EQ(halvesMetrics, oneMetrics);
    }
}

TEST(FindDuplicates, AnUnfinishedVendorJoinStillGivesTheExactPairs) {
    // 200 alike vendor keys ("supplycompany17", "suplycompany17", ...) cost the join about
    // 60,000 steps, more than a quarter of this budget; the rest covers measuring the vendors
    // of the small amount groups pair by pair.
    std::string csv = "vendor,amount,invoice,date\n";
    testing_support::TestRandom random(99);
    for (int i = 0; i < 200; ++i) {
        const std::string spelling = random.below(2) == 0 ? "Supply" : "Suply";
        const std::string company = std::to_string(1 + random.below(100));
        const std::string amount = std::to_string(10 * (1 + random.below(40)));
        const std::string invoice = std::to_string(random.below(1000));
        // Days 10 to 28 need no leading zero and exist in every month.
        const std::string day = std::to_string(10 + random.below(19));
        csv += spelling + " Company " + company + "," + amount + ",INV-" + invoice + ",2024-03-" +
               day + "\n";
    }
    const Inputs inputs = prepare(csv, {{"days", "2"}});
    const AnalysisResult result = findDuplicates(inputs.tables, inputs.values, 120'000);
    // Running out of steps in the join alone is no reason for a notice; one is due only when pairs
    // may be missing from the list.
    EXPECT_EQ(result.incompleteNotice, "");
    EXPECT_EQ(pairsOf(result), bruteForcePairs(*inputs.tables.at("pay"), 2));
    // Keeps the comparison above from passing on two empty lists.
    EXPECT_FALSE(result.tables[0].rows.empty());
}

TEST(FindDuplicates, AJoinOfManyVendorsGivesTheExactPairs) {
    // 1,600 alike vendor keys ("supplycompany17", "suplycompany17", ...): enough that the join
    // runs on two threads. With the whole budget all its pieces count; with the small one the join
    // runs out, and the pairs it left are measured pair by pair.
    std::string csv = "vendor,amount,invoice,date\n";
    testing_support::TestRandom random(7);
    for (int i = 0; i < 1600; ++i) {
        const std::string spelling = i % 2 == 0 ? "Supply" : "Suply";
        const std::string company = std::to_string(i / 2);
        // Ten amounts over 1,600 payments make groups of 160, large enough that many vendors have
        // to be compared within each.
        const std::string amount = std::to_string(10 * (1 + i % 10));
        const std::string invoice = std::to_string(random.below(100'000));
        const std::string day = std::to_string(10 + random.below(19));
        csv += spelling + " Company " + company + "," + amount + ",INV-" + invoice + ",2024-03-" +
               day + "\n";
    }
    const Inputs inputs = prepare(csv, {{"days", "0"}});
    // Worked out once for both budgets, since the reference search compares every pair of rows for
    // each amount.
    const Strings expected = bruteForcePairs(*inputs.tables.at("pay"), 0);
    ASSERT_FALSE(expected.empty());
    for (const std::uint64_t budget : {kSearchStepBudget, std::uint64_t{20'000'000}}) {
        SCOPED_TRACE(budget);
        const AnalysisResult result = findDuplicates(inputs.tables, inputs.values, budget);
        EXPECT_EQ(result.incompleteNotice, "");
        EXPECT_EQ(pairsOf(result), expected);
    }
}

TEST(FindDuplicates, AJoinFindsVendorsAtTheEditLimit) {
    // Random names, each with a twin as many letters apart as the 85 % similarity allows:
    // substitutions, each of which changes the most neighbouring pairs. Every twin pairs by date.
    std::string csv = "vendor,amount,invoice,date\n";
    testing_support::TestRandom random(2024);
    const auto letter = [&] { return static_cast<char>('a' + random.below(26)); };
    for (int i = 0; i < 300; ++i) {
        std::string name;
        // Lengths from 10 to 30, so the number of edits allowed varies: at 20 letters, 85 % leaves
        // room for 3.
        const std::size_t length = 10 + random.below(21);
        for (std::size_t c = 0; c < length; ++c) name += letter();
        std::string twin = name;
        // A place may be drawn twice, which leaves the twin with fewer differences than the limit,
        // but not more.
        for (std::size_t edit = 0; edit < maxEditsForSimilarity(length, 0.85); ++edit) {
            const std::size_t at = random.below(length);
            char changed = letter();
            while (changed == name[at]) changed = letter();
            twin[at] = changed;
        }
        const std::string amount = std::to_string(10 * (1 + i % 3));
        csv += name + "," + amount + ",,2024-03-10\n" + twin + "," + amount + ",,2024-03-11\n";
    }
    const Inputs inputs = prepare(csv);
    const Strings expected = bruteForcePairs(*inputs.tables.at("pay"), 3);
    // At least one pair for each of the 300 names; unrelated names that happen to be alike may add
    // more, so the count is not exact.
    ASSERT_GE(expected.size(), 300u);
    EXPECT_EQ(pairsOf(findDuplicates(inputs.tables, inputs.values)), expected);
}

TEST(FindDuplicates, OutOfBudgetGivesTheFirstPairsAndSaysSo) {
    const Inputs inputs = prepare(largeGroupsCsv(), {{"days", "3"}});
    const AnalysisResult result = findDuplicates(inputs.tables, inputs.values, 150'000);
    EXPECT_EQ(result.incompleteNotice,
              "The search stopped early: this file has too many payments of equal amount and "
              "similar vendor to compare them all, so this list is incomplete.");
    EXPECT_TRUE(result.summary.ends_with(result.incompleteNotice));
    expectTemplatesGiveTheTexts(result);
    const Strings all = bruteForcePairs(*inputs.tables.at("pay"), 3);
    const Strings found = pairsOf(result);
    // Must hold before the next line, which takes that many entries from the full list; it also
    // shows that the budget really cut the search short.
    ASSERT_LT(found.size(), all.size());
    // What was found is a prefix of the full list: the search stops at a point in the usual order
    // and does not leave holes.
    EXPECT_EQ(found, Strings(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(found.size())));
}

TEST(FindDuplicates, PastThePairBoundKeepsTheMostValuablePairsInTheirOrderAndSaysSo) {
    std::string csv = "vendor,amount,invoice,date\n";
    csv += "Dates,5.00,A,2024-01-01\nDates,5.00,B,2024-01-02\n";  // a medium pair
    for (int i = 0; i < 650; ++i) csv += "Same,1.00,X,\n";        // 210,925 high pairs
    csv += "Dear,9.00,Y,\nDear,9.00,Y,\n";                        // a high pair of more
    const AnalysisResult result = analyse(csv);
    const Strings rows = pairsOf(result);
    ASSERT_EQ(rows.size(), kMaxReportedPairs);
    EXPECT_EQ(rows.front(), "4 & 5: Same vendor, amount and invoice number");
    EXPECT_EQ(rows.back(), "654 & 655: Same vendor, amount and invoice number");
    // The medium pair is the one that goes, although its 5.00 is worth more than the 1.00 of the
    // pairs kept: severity counts before amount.
    EXPECT_EQ(std::count(rows.begin(), rows.end(), "2 & 3: Same vendor and amount within 1 days"),
              0);
    // 210,925 pairs of 1.00 and the two others make 210,927, so 10,927 are left out. The notice
    // names 5.00 because that is the highest amount among them.
    const std::size_t found = 650 * 649 / 2 + 2;
    EXPECT_EQ(result.incompleteNotice, "The search kept the 200000 most likely pairs; " +
                                           std::to_string(found - kMaxReportedPairs) +
                                           " more, of 5.00 or less, were left out.");
    EXPECT_TRUE(result.summary.ends_with(" " + result.incompleteNotice));
    EXPECT_EQ(result.metrics[1].value, "200000");
    EXPECT_EQ(result.metrics[3].value, "200000");  // all high
    expectTemplatesGiveTheTexts(result);
}

TEST(FindDuplicates, PastThePairBoundSkipsAmountsItCouldNoLongerKeep) {
    std::string csv = "vendor,amount,invoice\n";
    for (int i = 0; i < 900; ++i) csv += "Same,9.00,X\n";  // 404,550 high pairs
    csv += "Later,1.00,Y\nLater,1.00,Y\n";                 // worth less than any kept
    // The 9.00 pairs alone pass the bound, so pairs of 1.00 could not displace any of them.
    // Amounts skipped in this way are not searched, and the notice therefore gives no number of
    // pairs left out.
    const AnalysisResult result = analyse(csv);
    EXPECT_EQ(result.tables[0].rows.size(), kMaxReportedPairs);
    EXPECT_EQ(result.incompleteNotice,
              "The search kept the 200000 most likely pairs and left out the rest, of 9.00 or "
              "less.");
    expectTemplatesGiveTheTexts(result);
}

TEST(FindDuplicates, StopsBeforeLongCellsMakeTheResultHugeAndSaysSo) {
    // 150 payments of one bill with 64 KB vendor names: 11,175 pairs would copy 1.4 GB.
    const std::string vendor(64 * 1024, 'V');
    std::string csv = "vendor,amount,invoice\n";
    for (int i = 0; i < 150; ++i) csv += vendor + ",1.00,X\n";
    const Inputs inputs = prepare(csv);
    const AnalysisResult result = findDuplicates(inputs.tables, inputs.values);
    const Strings found = pairsOf(result);
    const std::size_t perPair = 2 * vendor.size() + 2;
    // Rounded up, because the pair that crosses the limit is still kept and the search stops after
    // it. With 131,074 bytes a pair, a limit of 300,000 would give 3 pairs, not 2.
    EXPECT_EQ(found.size(), (kMaxReportedTextBytes + perPair - 1) / perPair);
    // The table has no date column and all invoices are equal, so the day limit passed here has no
    // effect.
    const Strings all = bruteForcePairs(*inputs.tables.at("pay"), 0);
    EXPECT_EQ(found, Strings(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(found.size())));
    EXPECT_EQ(result.incompleteNotice, "The search stopped at " + std::to_string(found.size()) +
                                           " pairs, so this list is incomplete.");
    EXPECT_EQ(result.metrics[1].value, std::to_string(found.size()));
    expectTemplatesGiveTheTexts(result);
}

}  // namespace
}  // namespace tessaline

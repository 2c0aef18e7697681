/*
 * Checks the HTML report built from an analysis result: its exact text, its escaping, its limits
 * on long lists, its print rules and the parts a review adds. Most tests start from smallResult,
 * change what they need, build the report and search its text. A search that gives npos means the
 * text is absent, so EXPECT_NE with npos asks for presence and EXPECT_EQ for absence.
 */
#include "results/html_report.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "core/build_settings.h"

namespace tessaline {
namespace {

// Holds one metric, one finding and one table of one row, so each count in the report is 1. The
// texts carry an apostrophe, an ampersand, slashes and a script element, so that escaping shows in
// every test that compares them.
AnalysisResult smallResult() {
    AnalysisResult result;
    result.metrics = {{"Payments checked", "9", Tone::neutral}};
    result.summary = "1 pairs look like it.";
    result.findings = {
        {Severity::high, "O'Brien & Sons: possible duplicate", "Why (rows 2 and 4).", "4,820.00"}};
    ResultTable table;
    table.title = "Possible duplicate payments";
    table.columns = {"Rows", "Dates"};
    table.rows = {{"2 & 4", "01/02/2024 / <script>alert(\"x\")</script>"}};
    table.rowSeverities = {Severity::high};
    result.tables = {table};
    return result;
}

TEST(BuildReport, AReviewAddsAStatusColumnAndItsDecisionsWithWhoAndWhen) {
    AnalysisResult result = smallResult();
    const Decision confirmed{7,     ReviewStatus::confirmed, "<b>called</b> them", {},
                             "ann", "2026-12-18T06:45:09Z"};
    // One entry for each table row, matched by position: the result has no pairs here, so the id 7
    // finds nothing by itself. The Review section takes its Rows cell from the same table row.
    const std::vector<const Decision*> decisions{&confirmed};
    const std::string report = buildReport(result, "2026-12-18", {.decisions = decisions});
    EXPECT_NE(report.find("<th>Dates</th><th>Status</th></tr>"), std::string::npos);
    EXPECT_NE(report.find("</td><td>Confirmed duplicate</td></tr>"), std::string::npos);
    EXPECT_NE(report.find("<h2>Review (1)</h2><p>1 confirmed</p><table><thead><tr><th>Rows</th>"
                          "<th>Status</th><th>Note</th><th>By</th><th>When (UTC)</th>"),
              std::string::npos);
    // The note is escaped like other text, slash included, so its markup shows as text instead of
    // making the word bold.
    EXPECT_NE(report.find("<tr><td>2 &amp; 4</td><td>Confirmed duplicate</td><td>&lt;b&gt;called"
                          "&lt;&#47;b&gt; them</td><td>ann</td><td>2026-12-18T06:45:09Z</td></tr>"),
              std::string::npos);
    // Empty options must give the same report as none, without a trace of the status column.
    EXPECT_EQ(buildReport(result, "2026-12-18", {}), buildReport(result, "2026-12-18"));
    EXPECT_EQ(buildReport(result, "2026-12-18").find("Status"), std::string::npos);
}

TEST(EscapeHtml, ReplacesTheSixCharacters) {
    EXPECT_EQ(escapeHtml("a&b\"c'd<e>f/g h"), "a&amp;b&quot;c&#39;d&lt;e&gt;f&#47;g h");
    EXPECT_EQ(escapeHtml("caf\xC3\xA9"), "caf\xC3\xA9");
}

TEST(ReportDate, PadsMonthAndDay) {
    std::tm local{};
    // tm_year counts from 1900 and tm_mon from 0, so these fields mean 5 January 2027. Both month
    // and day have one digit and need the padding.
    local.tm_year = 2027 - 1900;
    local.tm_mon = 0;
    local.tm_mday = 5;
    // Noon stays clear of midnight, where a shift of an hour could change the date.
    local.tm_hour = 12;
    // A negative value lets mktime work out whether daylight saving time applies.
    local.tm_isdst = -1;
    const auto moment = std::chrono::system_clock::from_time_t(std::mktime(&local));
    EXPECT_EQ(reportDate(moment), "2027-01-05");
}

TEST(BuildReport, WritesTheWholeDocument) {
    // The whole text is compared, so a change to the style, the wording or the order of parts has
    // to be made here as well. The maker's address comes from the build settings, so it can change
    // without an edit here.
    const std::string expected =
        "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Tessaline report</title><style>"
        "body{font:13px/1.45 system-ui,Segoe UI,sans-serif;color:#101828;margin:28px}"
        "h1{font-size:22px;margin:0}"
        "h2{font-size:16px;margin:22px 0 8px}.m{display:flex;flex-wrap:wrap;gap:10px;margin:14px 0}"
        ".c{border:1px solid #d0d5dd;border-radius:10px;padding:8px 12px;min-width:120px}"
        ".c b{display:block;font-size:18px}table{border-collapse:collapse;width:100%;"
        "margin-bottom:8px}"
        "th,td{border:1px solid #eaecf0;padding:4px 6px;text-align:left;vertical-align:top}"
        "th{background:#f9fafb}.high{color:#b42318}.medium{color:#b54708}.low{color:#175cd3}"
        ".info{color:#475467}small{color:#667085}@media print{body{margin:10mm}"
        "thead{display:table-header-group}tr,.c{break-inside:avoid;page-break-inside:avoid}"
        "h2{break-after:avoid;page-break-after:avoid}}"
        "</style></head><body><h1>Tessaline</h1><small>Generated 2026-03-07 \u00B7 files analysed "
        "on this device</small>"
        "<div class=\"m\"><div class=\"c\">Payments checked<b>9</b></div></div>"
        "<p>1 pairs look like it.</p><h2>Findings "
        "(1)</h2><table><thead><tr><th>Severity</th><th>Finding</th>"
        "<th>Detail</th><th>Amount</th></tr></thead><tr><td class=\"high\">high</td>"
        "<td>O&#39;Brien &amp; Sons: possible duplicate</td><td>Why (rows 2 and 4).</td>"
        "<td>4,820.00</td></tr></table>"
        "<h2>Possible duplicate payments (1)</h2><table><thead><tr><th>Rows</th><th>Dates</th></tr>"
        "</thead><tr>"
        "<td>2 &amp; 4</td><td>01&#47;02&#47;2024 &#47; "
        "&lt;script&gt;alert(&quot;x&quot;)&lt;&#47;script&gt;"
        "</td></tr></table><p><small>Made with Tessaline by Kelvora \u00B7 " +
        std::string(kMakerWebAddress) + "</small></p></body></html>";
    EXPECT_EQ(buildReport(smallResult(), "2026-03-07"), expected);
}

TEST(BuildReport, LeavesOutEmptyFindingsAndCapsRows) {
    AnalysisResult result = smallResult();
    // Without metrics their empty container stays in the report, whereas without findings the
    // whole section goes, heading included.
    result.metrics.clear();
    result.findings.clear();
    // A reference into the result, so the changes to the rows below reach the next buildReport
    // call.
    ResultTable& table = result.tables[0];
    // Exactly at the limit: all 2,000 rows fit and there is no note.
    table.rows.assign(2000, {"r", "d"});
    std::string report = buildReport(result, "2026-03-07");
    EXPECT_NE(report.find("<div class=\"m\"></div><p>"), std::string::npos);
    EXPECT_EQ(report.find("Findings"), std::string::npos);
    EXPECT_NE(report.find("Possible duplicate payments (2000)"), std::string::npos);
    EXPECT_EQ(report.find("First 2,000 rows shown"), std::string::npos);

    // One row over the limit. The heading still counts all 2,001, but the last row is left out and
    // the note says so.
    table.rows.push_back({"last", "d"});
    report = buildReport(result, "2026-03-07");
    EXPECT_NE(report.find("Possible duplicate payments (2001)"), std::string::npos);
    EXPECT_EQ(report.find("<td>last</td>"), std::string::npos);
    EXPECT_NE(report.find(
                  "</table><small>First 2,000 rows shown; export the CSV for all rows.</small><p>"),
              std::string::npos);

    // A table without rows keeps its heading and header row, unlike the findings.
    table.rows.clear();
    report = buildReport(result, "2026-03-07");
    EXPECT_NE(report.find("Possible duplicate payments (0)</h2><table><thead><tr><th>Rows</th>"
                          "<th>Dates</th></tr></thead></table>"),
              std::string::npos);
}

// Counts matches that do not overlap, as each search resumes after the previous match: "aa" is
// found twice in "aaaa". The part must not be empty, or the search would find the same place for
// ever.
std::size_t occurrences(std::string_view text, std::string_view part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string_view::npos;
         at = text.find(part, at + part.size()))
        ++count;
    return count;
}

TEST(BuildReport, CapsTheFindingsWithANote) {
    const std::string note =
        "</table><small>First 2,000 findings shown; export the CSV for all pairs.</small>";
    struct Case {
        std::size_t findings;
        std::size_t listed;
        bool noted;
    };
    // Just below the limit, at it, just above it and far above it. The heading gives the full
    // number each time, while listed stops at 2,000.
    for (const Case& c : {Case{1999, 1999, false}, Case{2000, 2000, false}, Case{2001, 2000, true},
                          Case{32202, 2000, true}}) {
        SCOPED_TRACE(c.findings);
        AnalysisResult result = smallResult();
        result.findings.clear();
        // Numbered titles make each finding recognisable, so the checks can tell which ones were
        // kept and not only how many.
        for (std::size_t i = 0; i < c.findings; ++i) {
            const std::string title = "F" + std::to_string(i);
            result.findings.push_back({Severity::medium, title, "Why.", "1.00"});
        }
        const std::string report = buildReport(result, "2026-03-07");
        EXPECT_NE(report.find("<h2>Findings (" + std::to_string(c.findings) + ")</h2>"),
                  std::string::npos);
        // Only finding rows open with a severity class on their first cell, so the row of the
        // result table is not counted.
        EXPECT_EQ(occurrences(report, "<tr><td class=\"medium\">"), c.listed);
        // The listed ones are the first, in result order.
        EXPECT_NE(report.find("<td>F" + std::to_string(c.listed - 1) + "</td>"), std::string::npos);
        // With 2,001 findings F1999 is the last one listed and F2000 must be missing. The closing
        // tag in the search keeps F200 from matching F2000.
        EXPECT_EQ(report.find("<td>F" + std::to_string(c.listed) + "</td>"), std::string::npos);
        EXPECT_EQ(report.find(note) != std::string::npos, c.noted);
        // The findings' note stays with the findings table: the result table follows it.
        if (c.noted) {
            EXPECT_NE(report.find(note + "<h2>Possible duplicate payments"), std::string::npos);
        }
    }
}

// A printing browser repeats a table's <thead> on every page; a header row outside it is
// printed once. The print rules must not touch the screen look, so they stay in @media print.
TEST(BuildReport, PrintsHeadersOnEveryPageAndKeepsRowsWhole) {
    const std::string report = buildReport(smallResult(), "2026-03-07");
    const std::size_t print = report.find("@media print{");
    ASSERT_NE(print, std::string::npos);
    // Takes the text from the print block to the end of the style element. This holds only the
    // print rules as long as that block comes last in the style.
    const std::string printRules = report.substr(print, report.find("</style>") - print);
    for (const std::string_view rule :
         {"thead{display:table-header-group}", "tr,.c{break-inside:avoid;page-break-inside:avoid}",
          "h2{break-after:avoid;page-break-after:avoid}"}) {
        SCOPED_TRACE(rule);
        // Found once in the whole report and also within the print part, so the rule cannot have a
        // second copy that acts on screen.
        EXPECT_EQ(occurrences(report, rule), 1u);
        EXPECT_NE(printRules.find(rule), std::string::npos);
    }

    // The findings table and the one result table. A report with decisions would have a third, for
    // the review.
    EXPECT_EQ(occurrences(report, "<table>"), 2u);
    for (std::size_t table = report.find("<table>"); table != std::string::npos;
         table = report.find("<table>", table + 1)) {
        const std::size_t headEnd = report.find("</thead>", table);
        const std::size_t tableEnd = report.find("</table>", table);
        EXPECT_TRUE(std::string_view(report).substr(table).starts_with("<table><thead><tr>"));
        EXPECT_LT(headEnd, tableEnd);
        // Both searches look for the next header cell, one from the end of the head and one from
        // the end of the table. They agree only if no header cell lies between; after the last
        // table both give npos.
        EXPECT_EQ(report.find("<th>", headEnd), report.find("<th>", tableEnd));
        // The first body cell must come after the head, or it would be repeated on each printed
        // page.
        EXPECT_GT(report.find("<td", table), headEnd);
    }
}

}  // namespace
}  // namespace tessaline

/*
 * Checks the three forms in which run details leave the program: an HTML section, a JSON member
 * and a CSV list of dropped rows. One small record feeds the tests that compare whole outputs, and
 * a helper swaps its dropped rows for as many as a test asks for, where counts and endings are
 * checked instead. The JSON is checked twice, once byte for byte and once by letting python3 parse
 * it, which catches escaping that only looks right. The expected strings repeat the small record's
 * values, so the two have to change together.
 */
#include "results/run_details_export.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace tessaline {
namespace {

// The invoice column is empty and the sheet name stays unset, so each output has to show how it
// writes a missing value. The counts agree with one another: 3 payments checked and 2 rows dropped
// make 5 rows read.
RunDetails smallDetails() {
    RunDetails details;
    details.fileName = "pay.csv";
    details.file = {118, "fbbfe6d16251b53a39ea2f8837a1cfd8489da8ee4fa8ebe49688e18c085bb032"};
    details.rowsRead = 5;
    details.paymentsChecked = 3;
    details.droppedRows = {{3, DropReason::noAmount}, {6, DropReason::belowMinimum}};
    details.amountChecked = "1,084.06";
    details.columns = {{"vendor", ChosenColumn{"vendor", "Vendor"}},
                       {"amount", ChosenColumn{"amount", "Amount"}},
                       {"invoice", std::nullopt},
                       {"date", ChosenColumn{"paid_on", "Paid on"}}};
    details.checks = "standard";
    // The option's text and the limit differ on purpose. The HTML shows both in one cell, and the
    // JSON keeps them apart as "days" and "dayLimit".
    details.daysOption = "7,5";
    details.dayLimit = 7;
    details.minimumAmount = "5.00";
    details.version = "1.0.3";
    details.stamp = {"2026-12-18T06:45:09Z", 2};
    return details;
}

// As many dropped rows as given, from row 2 on.
RunDetails withDroppedRows(std::size_t count) {
    RunDetails details = smallDetails();
    details.droppedRows.clear();
    // Row numbers start at 2 and run on without gaps, so a count of 250 ends at row 251, the
    // number the JSON and CSV tests look for.
    for (std::size_t i = 0; i < count; ++i)
        details.droppedRows.push_back({i + 2, DropReason::amountUnreadable});
    // Keeps rows read equal to payments checked plus rows dropped: 3 + 250 gives the 253 that the
    // python3 test expects.
    details.rowsRead = details.paymentsChecked + count;
    return details;
}

// The search moves on by one character after a hit, so overlapping matches count too: "aa" is
// found twice in "aaa". The parts searched for here cannot overlap themselves, so for them the
// result is the plain number of copies.
std::size_t occurrences(std::string_view text, std::string_view part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string_view::npos;
         at = text.find(part, at + 1))
        ++count;
    return count;
}

// Comparing the whole string also fixes the order of the tables and their rows. The unset sheet
// name leaves no Worksheet row, while the missing invoice column keeps its row, with "(none)" and
// an empty header cell.
TEST(RunDetailsSection, WritesTheFactsColumnsAndDroppedRows) {
    EXPECT_EQ(runDetailsSection(smallDetails()),
              "<h2>Run details</h2><table>"
              "<tr><th>File</th><td>pay.csv</td></tr>"
              "<tr><th>Size</th><td>118 bytes</td></tr>"
              "<tr><th>SHA-256</th>"
              "<td>fbbfe6d16251b53a39ea2f8837a1cfd8489da8ee4fa8ebe49688e18c085bb032</td></tr>"
              "<tr><th>Rows read</th><td>5</td></tr>"
              "<tr><th>Payments checked</th><td>3</td></tr>"
              "<tr><th>Rows left out</th><td>2</td></tr>"
              "<tr><th>Amount checked</th><td>1,084.06</td></tr>"
              "<tr><th>Checks</th><td>standard</td></tr>"
              "<tr><th>Days apart</th><td>7 (entered as &quot;7,5&quot;)</td></tr>"
              "<tr><th>Ignore payments below</th><td>5.00</td></tr>"
              "<tr><th>Decisions applied</th><td>2</td></tr>"
              "<tr><th>Version</th><td>1.0.3</td></tr>"
              "<tr><th>Run at (UTC)</th><td>2026-12-18T06:45:09Z</td></tr></table>"
              "<table><thead><tr><th>Column option</th><th>Column</th><th>Header</th></tr>"
              "</thead>"
              "<tr><td>Vendor</td><td>vendor</td><td>Vendor</td></tr>"
              "<tr><td>Amount</td><td>amount</td><td>Amount</td></tr>"
              "<tr><td>Invoice number</td><td>(none)</td><td></td></tr>"
              "<tr><td>Date</td><td>paid_on</td><td>Paid on</td></tr></table>"
              "<table><thead><tr><th>Row left out</th><th>Reason</th></tr></thead>"
              "<tr><td>3</td><td>No amount</td></tr>"
              "<tr><td>6</td><td>Below the minimum amount</td></tr></table>");
}

TEST(RunDetailsSection, EscapesEveryTextFromTheFile) {
    RunDetails details = smallDetails();
    details.fileName = "a<b>.csv";
    details.sheetName = "Q1 & Q2";
    // Index 0 is the vendor column, which holds a value. The same line with index 2, the invoice
    // column, would dereference an empty optional.
    details.columns[0].column->header = "<script>alert('x')</script>";
    // The page puts quotes of its own around the entered text, so an option that already has
    // quotes must come out with two escaped ones on either side.
    details.daysOption = "\"30\"";
    details.dayLimit = 30;
    const std::string html = runDetailsSection(details);
    EXPECT_EQ(html.find("<script>"), std::string::npos);
    EXPECT_NE(html.find("<td>&lt;script&gt;alert(&#39;x&#39;)&lt;&#47;script&gt;</td>"),
              std::string::npos);
    EXPECT_NE(html.find("<tr><th>File</th><td>a&lt;b&gt;.csv</td></tr>"
                        "<tr><th>Worksheet</th><td>Q1 &amp; Q2</td></tr>"),
              std::string::npos);
    EXPECT_NE(html.find("<td>30 (entered as &quot;&quot;30&quot;&quot;)</td>"), std::string::npos);
}

// The limit is tried on both sides: 100 rows are listed in full without a note, 101 rows give 100
// and a note about 1 more, and 250 rows leave 150 for the note.
TEST(RunDetailsSection, ListsAtMostAHundredDroppedRows) {
    struct Case {
        std::size_t dropped;
        std::size_t listed;
        const char* note;  // "" for none
    };
    const Case cases[] = {
        {0, 0, ""},
        {100, 100, ""},
        {101, 100,
         "<small>1 more rows left out are listed in the JSON export and in "
         "tessaline-dropped-rows.csv.</small>"},
        {250, 100,
         "<small>150 more rows left out are listed in the JSON export and in "
         "tessaline-dropped-rows.csv.</small>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dropped);
        const std::string html = runDetailsSection(withDroppedRows(c.dropped));
        // The helper gives all rows the same reason, so counting its cell counts the listed rows.
        EXPECT_EQ(occurrences(html, "<td>Amount unreadable</td>"), c.listed);
        // With nothing dropped the table is left out altogether, heading included.
        EXPECT_EQ(html.find("Row left out") != std::string::npos, c.dropped > 0);
        const std::string_view note = c.note;
        if (note.empty()) {
            EXPECT_EQ(html.find("<small>"), std::string::npos);
        } else {
            // The note has to be the very end of the section. On failure the message shows just
            // the last 200 characters, not the whole page.
            EXPECT_TRUE(html.ends_with(note)) << html.substr(html.size() - 200);
        }
    }
}

TEST(AuditJson, WritesTheMemberWithEveryValue) {
    // The output is appended to text already there, and the expected string stops before the outer
    // closing brace, because the caller opens and closes the object around the member.
    std::string out = "{";
    appendAuditJson(out, smallDetails());
    EXPECT_EQ(out,
              "{\"audit\":{\"file\":{\"name\":\"pay.csv\",\"sheet\":null,\"size\":118,"
              "\"sha256\":\"fbbfe6d16251b53a39ea2f8837a1cfd8489da8ee4fa8ebe49688e18c085bb032\"},"
              "\"rowsRead\":5,\"paymentsChecked\":3,\"rowsDropped\":2,"
              "\"amountChecked\":\"1,084.06\","
              "\"columns\":[{\"option\":\"vendor\",\"key\":\"vendor\",\"header\":\"Vendor\"},"
              "{\"option\":\"amount\",\"key\":\"amount\",\"header\":\"Amount\"},"
              "{\"option\":\"invoice\",\"key\":null,\"header\":null},"
              "{\"option\":\"date\",\"key\":\"paid_on\",\"header\":\"Paid on\"}],"
              "\"checks\":\"standard\",\"days\":\"7,5\",\"dayLimit\":7,\"minimum\":\"5.00\","
              "\"version\":\"1.0.3\",\"ranAt\":\"2026-12-18T06:45:09Z\",\"decisionsApplied\":2,"
              "\"droppedRows\":[{\"row\":3,\"reason\":\"No amount\",\"code\":\"no-amount\"},"
              "{\"row\":6,\"reason\":\"Below the minimum amount\",\"code\":\"below-minimum\"}]}");
}

// Runs python3 on the object {audit}, with a script that prints what it read.
std::string readByPython(const std::string& member, const std::string& script) {
    // The process id keeps test processes that run at the same time from overwriting each other's
    // file.
    const auto path = std::filesystem::temp_directory_path() /
                      ("tessaline-audit-" + std::to_string(getpid()) + ".json");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // python3 opens the file.
    std::ofstream(path, std::ios::binary) << "{" << member << "}";
    std::string printed;
    // The shell sees the script inside double quotes, so a script passed in must use single quotes
    // and avoid double quotes, dollar signs and backticks.
    const std::string command = std::string(TESSALINE_PYTHON) +
                                " -c \"import json,sys\nd=json.load(open(sys.argv[1],"
                                "encoding='utf-8'))['audit']\n" +
                                script + "\" '" + path.string() + "'";
    // If the command cannot be started the result stays empty, and if the script fails the marker
    // is added. Either way the caller's comparison fails.
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe)) printed += buffer;
        if (pclose(pipe) != 0) printed += "(python3 failed)";
    }
    std::filesystem::remove(path);
    return printed;
}

TEST(AuditJson, ParsesAsJsonWithAwkwardTextsAndEveryRow) {
    RunDetails details = withDroppedRows(250);
    details.fileName = "say \"hi\"\\ caf\xC3\xA9.csv";
    details.sheetName = "Tab\there";
    // The space after each hex escape ends it. A hex digit in that place would be read as part of
    // the character code.
    details.columns[1].column->header = std::string("ctl\x01 \x1f end");
    details.minimumAmount = std::nullopt;
    std::string member;
    appendAuditJson(member, details);
    EXPECT_EQ(readByPython(member,
                           "print(d['file']['name'], repr(d['file']['sheet']), d['minimum'])\n"
                           "print(repr(d['columns'][1]['header']), d['columns'][2]['key'])\n"
                           "print(d['rowsRead'], d['paymentsChecked'], d['rowsDropped'], "
                           "len(d['droppedRows']), d['droppedRows'][-1])"),
              "say \"hi\"\\ caf\xC3\xA9.csv 'Tab\\there' None\n"
              "'ctl\\x01 \\x1f end' None\n"
              "253 3 250 250 {'row': 251, 'reason': 'Amount unreadable', 'code': "
              "'amount-unreadable'}\n");
}

TEST(DroppedRowsCsv, WritesOneLinePerRowWithCrLf) {
    EXPECT_EQ(droppedRowsCsv(smallDetails()),
              "Row,Reason\r\n3,No amount\r\n6,Below the minimum amount\r\n");
    EXPECT_EQ(droppedRowsCsv(withDroppedRows(0)), "Row,Reason\r\n");
    const std::string all = droppedRowsCsv(withDroppedRows(250));
    // The header and 250 rows make 251 line ends, so the CSV has no limit of 100 as the HTML has.
    EXPECT_EQ(occurrences(all, "\r\n"), 251u);
    // The line break in front of 251 makes sure that this is the whole row number and not the tail
    // of a longer one.
    EXPECT_TRUE(all.ends_with("\r\n251,Amount unreadable\r\n"));
}

}  // namespace
}  // namespace tessaline

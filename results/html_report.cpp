/*
 * Builds the printable report as one HTML string. buildReport writes the head, the metric cards,
 * the summary, the findings and the tables, then the review and the run details when the context
 * asks for them. The helpers append to the one HtmlWriter they are handed, so the order of the
 * calls is the order on the page. Titles, cells and notes go through text(), which escapes them,
 * while raw() takes markup. Long lists are cut at the header's limits, but their headings give the
 * full totals.
 */
#include "results/html_report.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

#include "core/build_settings.h"
#include "core/tool_definition.h"
#include "results/review_columns.h"
#include "results/run_details_export.h"

namespace tessaline {
namespace {

// Reaches the page through raw(), because browsers do not decode entities inside a style element:
// escaped, the slash in "13px/1.45" would become "&#47;" and spoil the font rule. The classes
// high, medium, low and info colour a finding only while severityName returns the same words.
constexpr std::string_view kStyleSheet =
    "body{font:13px/1.45 system-ui,Segoe UI,sans-serif;color:#101828;margin:28px}"
    "h1{font-size:22px;margin:0}h2{font-size:16px;margin:22px 0 8px}"
    ".m{display:flex;flex-wrap:wrap;gap:10px;margin:14px 0}"
    ".c{border:1px solid #d0d5dd;border-radius:10px;padding:8px 12px;min-width:120px}"
    ".c b{display:block;font-size:18px}"
    "table{border-collapse:collapse;width:100%;margin-bottom:8px}"
    "th,td{border:1px solid #eaecf0;padding:4px 6px;text-align:left;vertical-align:top}"
    "th{background:#f9fafb}.high{color:#b42318}.medium{color:#b54708}.low{color:#175cd3}"
    ".info{color:#475467}small{color:#667085}"
    // Print only: each page repeats the header row, and no row, card or heading is cut from
    // what it belongs to.
    "@media print{body{margin:10mm}thead{display:table-header-group}"
    "tr,.c{break-inside:avoid;page-break-inside:avoid}"
    "h2{break-after:avoid;page-break-after:avoid}}";

// The notes below a list cut at its limit; they name the limits as text.
static_assert(kReportFindingLimit == 2000 && kReportRowLimit == 2000);
constexpr std::string_view kFindingsCutNote =
    "<small>First 2,000 findings shown; export the CSV for all pairs.</small>";
constexpr std::string_view kRowsCutNote =
    "<small>First 2,000 rows shown; export the CSV for all rows.</small>";

// Matched by position with the cells writeFindings writes, so a column added or moved here needs
// the same change there. The same holds for kReviewColumns and writeReview.
constexpr std::string_view kFindingColumns[] = {"Severity", "Finding", "Detail", "Amount"};
constexpr std::string_view kReviewColumns[] = {"Rows", "Status", "Note", "By", "When (UTC)"};

// Collects the page in out_. The writing calls return the writer so that they chain; take() moves
// the text out and therefore has to be the last call.
class HtmlWriter {
  public:
    HtmlWriter& raw(std::string_view text) {
        out_ += text;
        return *this;
    }
    HtmlWriter& text(std::string_view text) {
        appendEscaped(text);
        return *this;
    }
    HtmlWriter& number(std::size_t value) { return raw(std::to_string(value)); }
    std::string take() { return std::move(out_); }

    // Works byte by byte, which suits UTF-8 too: the bytes of a multi-byte character are all 0x80
    // or above and match none of the cases. Both kinds of quote are replaced, so the result also
    // fits inside a quoted attribute value.
    void appendEscaped(std::string_view text) {
        for (const char c : text) {
            switch (c) {
                case '&':
                    out_ += "&amp;";
                    break;
                case '"':
                    out_ += "&quot;";
                    break;
                case '\'':
                    out_ += "&#39;";
                    break;
                case '<':
                    out_ += "&lt;";
                    break;
                case '>':
                    out_ += "&gt;";
                    break;
                case '/':
                    out_ += "&#47;";
                    break;
                default:
                    out_ += c;
            }
        }
    }

  private:
    std::string out_;
};

// The header row goes in <thead>, which a printing browser repeats on every page.
template <typename Columns>
void writeTableStart(HtmlWriter& html, const Columns& columns) {
    html.raw("<table><thead><tr>");
    for (const std::string_view column : columns) html.raw("<th>").text(column).raw("</th>");
    html.raw("</tr></thead>");
}

// total is the count before the cut. With a limit of 2,000, a total of 2,000 adds no note and
// 2,001 does.
void writeTableEnd(HtmlWriter& html, std::size_t total, std::size_t limit,
                   std::string_view cutNote) {
    html.raw("</table>");
    if (total > limit) html.raw(cutNote);
}

void writeFindings(HtmlWriter& html, const FindingList& findings) {
    if (findings.empty()) return;
    html.raw("<h2>Findings (").number(findings.size()).raw(")</h2>");
    writeTableStart(html, kFindingColumns);
    // With 2,350 findings the heading says 2,350, the table holds the first 2,000 and
    // writeTableEnd adds the note.
    const std::size_t shown = std::min(findings.size(), kReportFindingLimit);
    for (std::size_t i = 0; i < shown; ++i) {
        const Finding finding = findings[i];
        const std::string_view severity = severityName(finding.severity);
        html.raw("<tr><td class=\"")
            .raw(severity)
            .raw("\">")
            .raw(severity)
            .raw("</td><td>")
            .text(finding.title)
            .raw("</td><td>")
            .text(finding.detail)
            .raw("</td><td>")
            .text(finding.amount)
            .raw("</td></tr>");
    }
    writeTableEnd(html, findings.size(), kReportFindingLimit, kFindingsCutNote);
}

// decisions: one for each row, with a "Status" column to show them; empty for none.
void writeTable(HtmlWriter& html, const ResultTable& table,
                std::span<const Decision* const> decisions) {
    html.raw("<h2>").text(table.title).raw(" (").number(table.rows.size()).raw(")</h2>");
    // Holds views into table.columns, so "Status" can be added for this report while the table
    // itself stays unchanged.
    std::vector<std::string_view> columns(table.columns.begin(), table.columns.end());
    if (!decisions.empty()) columns.push_back("Status");
    writeTableStart(html, columns);
    const std::size_t shown = std::min(table.rows.size(), kReportRowLimit);
    for (std::size_t r = 0; r < shown; ++r) {
        html.raw("<tr>");
        for (const std::string_view cell : table.rows[r]) html.raw("<td>").text(cell).raw("</td>");
        // The same test as for the header, so that the heading and its cells appear together. A
        // row beyond the end of decisions is treated as one without a decision and reads "Open".
        if (!decisions.empty())
            html.raw("<td>")
                .text(reviewStatusText(r < decisions.size() ? decisions[r] : nullptr))
                .raw("</td>");
        html.raw("</tr>");
    }
    writeTableEnd(html, table.rows.size(), kReportRowLimit, kRowsCutNote);
}

// The decisions on the pairs of the first table, in its order: who took them and when.
void writeReview(HtmlWriter& html, const ResultTable& pairs,
                 std::span<const Decision* const> decisions) {
    // Counted over all pairs, not just the rows written below, because both the heading and the
    // test for the cut note need the full number.
    const std::size_t decided = decidedCount(decisions);
    html.raw("<h2>Review (").number(decided).raw(")</h2><p>");
    html.text(joinedReviewState(reviewStateParts(decisions))).raw("</p>");
    writeTableStart(html, kReviewColumns);
    std::size_t shown = 0;
    // r walks all pairs while shown counts only the decided ones, so undecided pairs do not use up
    // the limit. For a list of null, decision, null, decision, the rows written are r = 1 and r =
    // 3, and shown ends at 2. r must stay the pair's index, since it also picks the row in pairs.
    for (std::size_t r = 0; r < decisions.size() && shown < kReportRowLimit; ++r) {
        const Decision* decision = decisions[r];
        if (!decision) continue;
        ++shown;
        // The first cell of the pair's table row identifies the pair; it is left blank when that
        // row is absent or has no cells.
        html.raw("<tr><td>")
            .text(r < pairs.rows.size() && !pairs.rows[r].empty() ? pairs.rows[r][0] : "")
            .raw("</td><td>")
            .text(reviewStatusText(decision))
            .raw("</td><td>")
            .text(decision->note)
            .raw("</td><td>")
            .text(decision->user)
            .raw("</td><td>")
            .text(decision->timeUtc)
            .raw("</td></tr>");
    }
    writeTableEnd(html, decided, kReportRowLimit, kRowsCutNote);
}

}  // namespace

std::string escapeHtml(std::string_view text) {
    HtmlWriter html;
    html.appendEscaped(text);
    return html.take();
}

std::string reportDate(std::chrono::system_clock::time_point moment) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(moment);
    std::tm local{};
#ifdef _WIN32
    // The two platform functions take their arguments in opposite order. Both fill the caller's
    // own struct instead of a shared static one.
    localtime_s(&local, &seconds);
#else
    localtime_r(&seconds, &local);
#endif
    char text[48];  // room for any int the fields may hold
    // tm_year counts from 1900 and tm_mon from 0, so the fields 125, 2 and 7 give "2025-03-07".
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday);
    return text;
}

std::string buildReport(const AnalysisResult& result, std::string_view dateStamp,
                        const ReportContext& context) {
    const std::string_view name = toolDefinition().name;
    HtmlWriter html;
    html.raw("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>")
        .text(name)
        .raw(" report</title><style>")
        .raw(kStyleSheet)
        .raw("</style></head><body>");
    html.raw("<h1>")
        .text(name)
        .raw("</h1><small>Generated ")
        .raw(dateStamp)
        .raw(" \u00B7 files analysed on this device</small>");
    html.raw("<div class=\"m\">");
    for (const Metric& metric : result.metrics)
        html.raw("<div class=\"c\">")
            .text(metric.label)
            .raw("<b>")
            .text(metric.value)
            .raw("</b></div>");
    html.raw("</div><p>").text(result.summary).raw("</p>");
    writeFindings(html, result.findings);
    // The decisions are matched by index to the pairs the first table lists, so the other tables
    // get an empty span and no "Status" column.
    for (std::size_t t = 0; t < result.tables.size(); ++t)
        writeTable(html, result.tables[t],
                   t == 0 ? context.decisions : std::span<const Decision* const>());
    // Without a table there are no rows to name the pairs by, and front() on an empty vector is
    // undefined.
    if (!context.decisions.empty() && !result.tables.empty())
        writeReview(html, result.tables.front(), context.decisions);
    // The section arrives as finished markup with its values already escaped; text() would show
    // its tags as words.
    if (context.runDetails) html.raw(runDetailsSection(*context.runDetails));
    html.raw("<p><small>Made with ")
        .text(name)
        .raw(" by Kelvora \u00B7 ")
        .raw(kMakerWebAddress)
        .raw("</small></p></body></html>");
    return html.take();
}

std::string buildReport(const AnalysisResult& result, const ReportContext& context) {
    return buildReport(result, reportDate(std::chrono::system_clock::now()), context);
}

}  // namespace tessaline

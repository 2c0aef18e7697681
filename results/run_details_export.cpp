/*
 * Presents the record of a run in three forms: a section of the HTML report, the "audit" member of
 * the JSON export and a CSV of the rows left out. The HTML side collects its markup in a Section,
 * which escapes through the report's own escapeHtml, and the JSON side appends to the caller's
 * string. All three read the same RunDetails and change nothing in it. The HTML list of rows left
 * out is cut at a limit, while the JSON and the CSV hold all of them.
 */
#include "results/run_details_export.h"

#include <algorithm>
#include <initializer_list>
#include <optional>

#include "core/tool_definition.h"
#include "results/csv_export.h"
#include "results/html_report.h"
#include "results/json_text.h"

namespace tessaline {
namespace {

constexpr std::string_view kNoneText = "(none)";

// The option's field label, which the options panel shows, or its id.
std::string_view optionLabel(std::string_view optionId) {
    // An id that no option carries is shown as it is, so a renamed option still gets a row,
    // labelled with the old id.
    for (const OptionSpec& option : toolDefinition().options)
        if (option.id == optionId) return option.label;
    return optionId;
}

// The day limit, and the option's text too when it reads otherwise ("7,5" compares 7 days).
std::string daysText(const RunDetails& details) {
    std::string text = std::to_string(details.dayLimit);
    // Compared as text, so any other spelling of the number is shown too. With a limit of 7, "7"
    // gives just 7, and "7,5" gives 7 (entered as "7,5").
    if (details.daysOption != text) text += " (entered as \"" + details.daysOption + "\")";
    return text;
}

// raw() is for markup and text() for values; fact() and cell() apply that split, so callers hand
// them plain, unescaped text. take() empties the section and comes last.
class Section {
  public:
    void raw(std::string_view text) { out_ += text; }
    void text(std::string_view text) { out_ += escapeHtml(text); }
    void fact(std::string_view label, std::string_view value) {
        raw("<tr><th>");
        text(label);
        raw("</th><td>");
        text(value);
        raw("</td></tr>");
    }
    void cell(std::string_view value) {
        raw("<td>");
        text(value);
        raw("</td>");
    }
    void tableStart(std::initializer_list<std::string_view> columns) {
        raw("<table><thead><tr>");
        for (const std::string_view column : columns) {
            raw("<th>");
            text(column);
            raw("</th>");
        }
        raw("</tr></thead>");
    }
    std::string take() { return std::move(out_); }

  private:
    std::string out_;
};

// A two-column table without a header row, as each label is itself the heading of its line. The
// worksheet line is dropped when there is no sheet name, whereas a missing minimum keeps its line
// and reads "(none)".
void writeFacts(Section& html, const RunDetails& details) {
    html.raw("<table>");
    html.fact("File", details.fileName);
    if (details.sheetName) html.fact("Worksheet", *details.sheetName);
    html.fact("Size", std::to_string(details.file.size) + " bytes");
    html.fact("SHA-256", details.file.sha256);
    html.fact("Rows read", std::to_string(details.rowsRead));
    html.fact("Payments checked", std::to_string(details.paymentsChecked));
    html.fact("Rows left out", std::to_string(details.droppedRows.size()));
    html.fact("Amount checked", details.amountChecked);
    html.fact("Checks", details.checks);
    html.fact(optionLabel("days"), daysText(details));
    html.fact(optionLabel("minimum"), details.minimumAmount.value_or(std::string(kNoneText)));
    // Taken from the stamp and not counted here, so the caller must have filled the stamp before
    // the section is built.
    html.fact("Decisions applied", std::to_string(details.stamp.decisionsApplied));
    html.fact("Version", details.version);
    html.fact("Run at (UTC)", details.stamp.ranAt);
    html.raw("</table>");
}

void writeColumns(Section& html, const RunDetails& details) {
    html.tableStart({"Column option", "Column", "Header"});
    for (const UsedColumn& used : details.columns) {
        html.raw("<tr>");
        html.cell(optionLabel(used.option));
        // An option may have no column assigned. Its row stays, with "(none)" as the column and a
        // blank header, so the reader sees that it was not used.
        html.cell(used.column ? std::string_view(used.column->key) : kNoneText);
        html.cell(used.column ? std::string_view(used.column->header) : "");
        html.raw("</tr>");
    }
    html.raw("</table>");
}

void writeDroppedRows(Section& html, const RunDetails& details) {
    const auto& dropped = details.droppedRows;
    // Without rows left out there is no table; writeFacts has already stated the count as 0.
    if (dropped.empty()) return;
    html.tableStart({"Row left out", "Reason"});
    const std::size_t shown = std::min(dropped.size(), kReportDroppedRowLimit);
    for (std::size_t i = 0; i < shown; ++i) {
        html.raw("<tr>");
        // The stored number is written unchanged, while the pairs in the JSON export have
        // kFirstDataRowNumber added to theirs. DroppedRow must therefore already hold the number
        // meant for the reader.
        html.cell(std::to_string(dropped[i].row));
        html.cell(dropReasonText(dropped[i].reason));
        html.raw("</tr>");
    }
    html.raw("</table>");
    // shown is never above the size, so the subtraction cannot wrap. If the limit were 100, 130
    // rows would leave "30 more rows left out".
    if (dropped.size() > shown) {
        html.raw("<small>");
        html.text(std::to_string(dropped.size() - shown) +
                  " more rows left out are listed in the JSON export and in " +
                  std::string(kDroppedRowsFileName) + ".");
        html.raw("</small>");
    }
}

void appendStringOrNull(std::string& out, const std::optional<std::string>& text) {
    if (text) {
        appendJsonString(out, *text);
    } else {
        out += "null";
    }
}

}  // namespace

std::string runDetailsSection(const RunDetails& details) {
    Section html;
    html.raw("<h2>Run details</h2>");
    writeFacts(html, details);
    writeColumns(html, details);
    writeDroppedRows(html, details);
    return html.take();
}

// Appends a member, not a complete object: the caller must have an object open, write any comma
// before the call and close the object afterwards.
void appendAuditJson(std::string& out, const RunDetails& details) {
    out += "\"audit\":{\"file\":{\"name\":";
    appendJsonString(out, details.fileName);
    out += ",\"sheet\":";
    appendStringOrNull(out, details.sheetName);
    out += ",\"size\":" + std::to_string(details.file.size);
    out += ",\"sha256\":";
    appendJsonString(out, details.file.sha256);
    // The brace closes "file"; the members from "rowsRead" on belong to "audit" itself.
    out += "},\"rowsRead\":" + std::to_string(details.rowsRead);
    out += ",\"paymentsChecked\":" + std::to_string(details.paymentsChecked);
    out += ",\"rowsDropped\":" + std::to_string(details.droppedRows.size());
    out += ",\"amountChecked\":";
    appendJsonString(out, details.amountChecked);
    out += ",\"columns\":";
    appendJsonArray(out, details.columns, [&](const UsedColumn& used) {
        out += "{\"option\":";
        appendJsonString(out, used.option);
        out += ",\"key\":";
        // An option without a column gives null for both key and header, so a reader of the JSON
        // can tell it from a column whose header is empty.
        appendStringOrNull(out, used.column ? std::optional(used.column->key) : std::nullopt);
        out += ",\"header\":";
        appendStringOrNull(out, used.column ? std::optional(used.column->header) : std::nullopt);
        out += '}';
    });
    out += ",\"checks\":";
    appendJsonString(out, details.checks);
    // "days" is the text as entered and "dayLimit" the number the run used; for an entry of "7,5"
    // they are "7,5" and 7.
    out += ",\"days\":";
    appendJsonString(out, details.daysOption);
    out += ",\"dayLimit\":" + std::to_string(details.dayLimit);
    out += ",\"minimum\":";
    appendStringOrNull(out, details.minimumAmount);
    out += ",\"version\":";
    appendJsonString(out, details.version);
    out += ",\"ranAt\":";
    appendJsonString(out, details.stamp.ranAt);
    out += ",\"decisionsApplied\":" + std::to_string(details.stamp.decisionsApplied);
    out += ",\"droppedRows\":";
    appendJsonArray(out, details.droppedRows, [&](const DroppedRow& dropped) {
        out += "{\"row\":" + std::to_string(dropped.row);
        out += ",\"reason\":";
        // The reason is the wording also used in the report and the CSV; the code beside it lets a
        // program tell reasons apart without relying on that wording.
        appendJsonString(out, dropReasonText(dropped.reason));
        out += ",\"code\":";
        appendJsonString(out, dropReasonCode(dropped.reason));
        out += '}';
    });
    out += '}';
}

// Follows the line format of tableCsv, with "\r\n" after the last line too. With no rows left out
// the result is the header line alone.
std::string droppedRowsCsv(const RunDetails& details) {
    std::string out = "Row,Reason\r\n";
    for (const DroppedRow& dropped : details.droppedRows) {
        out += csvCell(std::to_string(dropped.row));
        out += ',';
        // The reason goes through csvCell because a comma or quote in its wording would otherwise
        // split or break the cell.
        out += csvCell(dropReasonText(dropped.reason));
        out += "\r\n";
    }
    return out;
}

}  // namespace tessaline

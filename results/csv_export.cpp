/*
 * Turns a result table into CSV text and makes a file name for it. Both forms of tableCsv write
 * the header and then the rows through appendLine, which escapes each cell and ends each line, the
 * last included, with CRLF. When decisions are given, a status and a note follow the table's own
 * cells, matched to the rows by index.
 */
#include "results/csv_export.h"

#include <vector>

#include "core/text/unicode_text.h"
#include "core/tool_definition.h"
#include "platform/memory/huge_pages.h"
#include "results/review_columns.h"

namespace tessaline {
namespace {

void appendEscaped(std::string& out, std::string_view cell) {
    std::string guarded;
    // A leading apostrophe makes spreadsheets take the cell as text. guarded is declared outside
    // the branch because cell views it until appendQuoted is done.
    if (startsLikeFormula(cell)) {
        guarded = "'";
        guarded += cell;
        cell = guarded;
    }
    appendQuoted(out, cell, "\",\n\r");
}

template <typename Cells>
void appendLine(std::string& out, const Cells& cells) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) out += ',';
        appendEscaped(out, cells[i]);
    }
    out += "\r\n";
}

}  // namespace

std::string csvCell(std::string_view cell) {
    std::string out;
    appendEscaped(out, cell);
    return out;
}

std::string tableCsv(const ResultTable& table) { return tableCsv(table, {}); }

std::string tableCsv(const ResultTable& table, std::span<const Decision* const> decisions) {
    // Room for every cell with its delimiter, plus a little for quotes: the text of 30,000 pairs
    // is some 5 MB, and growing it by doubling would copy and fault most of it twice.
    std::size_t size = 0;
    for (const auto row : table.rows)
        for (const std::string_view cell : row) size += cell.size() + 1;
    std::string out;
    reserveLarge(out, size + size / 16 + 4096);
    if (decisions.empty()) {
        appendLine(out, table.columns);
        for (const auto row : table.rows) appendLine(out, row);
        return out;
    }
    std::vector<std::string_view> cells(table.columns.begin(), table.columns.end());
    cells.insert(cells.end(), {"Status", "Note"});
    appendLine(out, cells);
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        // Decisions may be fewer than the rows or hold null; such a row still gets both extra
        // cells, its note empty.
        const Decision* decision = r < decisions.size() ? decisions[r] : nullptr;
        // cells only views this text, so it must live until appendLine has run.
        const std::string status = reviewStatusText(decision);
        cells.assign(table.rows[r].begin(), table.rows[r].end());
        cells.insert(cells.end(), {status, decision ? std::string_view(decision->note) : ""});
        appendLine(out, cells);
    }
    return out;
}

std::string fileSlug(std::string_view title) {
    const std::string words = foldToAsciiWords(title);
    std::string slug;
    for (const char c : words) {
        if (c != ' ') {
            // A run of spaces gives one hyphen and leading spaces give none: the words "a  b "
            // become "a-b" once the last hyphen is dropped.
            slug += c;
        } else if (!slug.empty() && slug.back() != '-') {
            slug += '-';
        }
    }
    if (!slug.empty() && slug.back() == '-') slug.pop_back();
    return slug;
}

std::string csvFileName(const ResultTable& table) {
    return std::string(toolDefinition().id) + "-" + fileSlug(table.title) + ".csv";
}

}  // namespace tessaline

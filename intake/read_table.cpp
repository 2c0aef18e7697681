#include "intake/read_table.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/text/unicode_text.h"
#include "intake/column_keys.h"
#include "intake/csv/csv_reader.h"
#include "intake/csv/decode_text.h"
#include "intake/intake_errors.h"
#include "intake/xlsx/xlsx_reader.h"

namespace tessaline {
namespace {

// Every ZIP archive, and so every workbook, starts with these two bytes.
constexpr std::string_view kZipSignature = "PK";
// The content test needs more than the signature's local-header start to be meaningful.
constexpr std::size_t kMinWorkbookBytes = 5;

bool isWorkbook(std::string_view bytes, std::string_view lowerName) {
    if (lowerName.ends_with(".xlsx") || lowerName.ends_with(".xlsm")) return true;
    return bytes.size() >= kMinWorkbookBytes && bytes.starts_with(kZipSignature);
}

LoadedTable readCsvTable(const SharedText& bytes, const std::string& fileName) {
    std::string decoded;
    const std::string_view text = decodeTextView(bytes.view(), decoded);
    // Well-formed UTF-8 is read where it stands; other text from its decoded copy.
    SharedText source =
        text.data() == decoded.data()
            ? SharedText::fromString(std::move(decoded))
            : bytes.part(static_cast<std::size_t>(text.data() - bytes.view().data()), text.size());
    return buildTable(readCsvRows(std::move(source)), fileName);
}

// A workbook may hold the header and 199,999 data rows (its grid is counted whole, header
// included, after reading).
LoadedTable readWorkbookTable(std::string_view bytes, const std::string& fileName) {
    XlsxSheet sheet = readXlsxRows(bytes, RowCells::withinHeader);
    if (sheet.grid.rowCount() > kMaxDataRows) throw intake_errors::tooManyRows();
    return buildTable(std::move(sheet.grid), fileName, std::move(sheet.name));
}

std::vector<std::string> trimmedHeaders(const CellGrid& grid) {
    std::vector<std::string> headers;
    headers.reserve(grid.cellCount(0));
    for (std::size_t column = 0; column < grid.cellCount(0); ++column)
        headers.emplace_back(trimText(grid.cell(0, column)));
    return headers;
}

// The blank test looks at every cell, those beyond the header's width too.
bool spansAreBlank(const CellGrid::Parts& parts, std::size_t first, std::size_t end) {
    for (std::size_t i = first; i < end; ++i)
        if (!isBlankText(parts.store.text(parts.spans[i]))) return false;
    return true;
}

}  // namespace

LoadedTable readTable(SharedText bytes, const std::string& fileName, std::size_t maxBytes) {
    const std::string_view view = bytes.view();
    if (view.empty()) throw intake_errors::emptyFile();
    if (view.size() > maxBytes) throw intake_errors::fileTooLarge(maxBytes);
    const std::string lowerName = asciiLower(fileName);
    if (isWorkbook(view, lowerName)) return readWorkbookTable(view, fileName);
    if (lowerName.ends_with(".xls")) throw intake_errors::oldExcelFormat();
    return readCsvTable(bytes, fileName);
}

LoadedTable readTable(std::string_view bytes, const std::string& fileName, std::size_t maxBytes) {
    // Check the size before copying anything.
    if (bytes.size() > maxBytes) throw intake_errors::fileTooLarge(maxBytes);
    return readTable(SharedText::fromString(std::string(bytes)), fileName, maxBytes);
}

LoadedTable buildTable(CellGrid grid, const std::string& fileName,
                       std::optional<std::string> sheetName) {
    if (grid.rowCount() < 2) throw intake_errors::noDataRows();
    if (grid.cellCount(0) > kMaxColumns) throw intake_errors::tooManyColumns();
    std::vector<std::string> headers = trimmedHeaders(grid);
    std::vector<std::string> columnKeys = makeColumnKeys(headers);

    // The grid's spans become the table's: trimmed, cut to the header's width and without blank
    // rows, moved down in place (the write position never passes the read position).
    CellGrid::Parts parts = grid.release();
    LoadedTable::Rows rows;
    rows.rowStarts.reserve(parts.rowEnds.size());
    std::size_t kept = 0;
    for (std::size_t row = 1; row < parts.rowEnds.size(); ++row) {
        const std::size_t first = parts.rowEnds[row - 1];
        const std::size_t end = parts.rowEnds[row];
        if (spansAreBlank(parts, first, end)) continue;
        const std::size_t width = std::min(end - first, headers.size());
        for (std::size_t i = first; i < first + width; ++i) {
            const CellSpan span = parts.spans[i];
            parts.spans[kept++] = parts.store.narrow(span, trimText(parts.store.text(span)));
        }
        rows.rowStarts.push_back(static_cast<std::uint32_t>(kept));
    }
    parts.spans.resize(kept);
    rows.store = std::move(parts.store);
    rows.cellSpans = std::move(parts.spans);
    return LoadedTable(fileName, std::move(sheetName), std::move(headers), std::move(columnKeys),
                       std::move(rows));
}

}  // namespace tessaline

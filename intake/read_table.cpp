#include "intake/read_table.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/text/unicode_text.h"
#include "intake/column_keys.h"
#include "intake/csv/csv_reader.h"
#include "intake/csv/decode_text.h"
#include "intake/intake_errors.h"

namespace tessaline {
namespace {

// Every ZIP archive, and so every workbook, starts with these two bytes.
constexpr std::string_view kZipSignature = "PK";
// The content test needs more than the signature's local-header start to be meaningful.
constexpr std::size_t kMinWorkbookBytes = 5;

std::string lowerAscii(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return lower;
}

bool isWorkbook(std::string_view bytes, std::string_view lowerName) {
    if (lowerName.ends_with(".xlsx") || lowerName.ends_with(".xlsm")) return true;
    return bytes.size() >= kMinWorkbookBytes && bytes.starts_with(kZipSignature);
}

LoadedTable readCsvTable(std::string_view bytes, const std::string& fileName) {
    std::string decoded;
    const std::string_view text = decodeTextView(bytes, decoded);
    CellGrid grid = readCsvRows(text);
    std::string().swap(decoded);  // the grid holds its own copy of the cells
    return buildTable(std::move(grid), fileName);
}

std::vector<std::string> trimmedHeaders(const CellGrid& grid) {
    std::vector<std::string> headers;
    headers.reserve(grid.cellCount(0));
    for (std::size_t column = 0; column < grid.cellCount(0); ++column)
        headers.emplace_back(trimText(grid.cell(0, column)));
    return headers;
}

bool rowIsBlank(const CellGrid& grid, std::size_t row) {
    for (std::size_t column = 0; column < grid.cellCount(row); ++column)
        if (!isBlankText(grid.cell(row, column))) return false;
    return true;
}

}  // namespace

LoadedTable readTable(std::string_view bytes, const std::string& fileName, std::size_t maxBytes) {
    if (bytes.empty()) throw intake_errors::emptyFile();
    if (bytes.size() > maxBytes) throw intake_errors::fileTooLarge(maxBytes);
    const std::string lowerName = lowerAscii(fileName);
    if (isWorkbook(bytes, lowerName)) {
        // The workbook reader arrives with the ZIP and DEFLATE readers.
        throw InputError("Workbooks cannot be read yet. Save the file as .csv.");
    }
    if (lowerName.ends_with(".xls")) throw intake_errors::oldExcelFormat();
    return readCsvTable(bytes, fileName);
}

LoadedTable buildTable(CellGrid grid, const std::string& fileName,
                       std::optional<std::string> sheetName) {
    if (grid.rowCount() < 2) throw intake_errors::noDataRows();
    if (grid.cellCount(0) > kMaxColumns) throw intake_errors::tooManyColumns();
    std::vector<std::string> headers = trimmedHeaders(grid);
    std::vector<std::string> columnKeys = makeColumnKeys(headers);

    // Cells stay in the grid's text block; a row keeps spans of its trimmed cells.
    LoadedTable::Rows rows;
    const char* base = grid.text().data();
    rows.rowStarts.reserve(grid.rowCount());
    rows.cellSpans.reserve(std::min(grid.totalCellCount(), grid.rowCount() * headers.size()));
    for (std::size_t row = 1; row < grid.rowCount(); ++row) {
        if (rowIsBlank(grid, row)) continue;
        const std::size_t width = std::min(grid.cellCount(row), headers.size());
        for (std::size_t column = 0; column < width; ++column) {
            const std::string_view cell = trimText(grid.cell(row, column));
            const auto begin = static_cast<std::uint32_t>(cell.data() - base);
            rows.cellSpans.push_back({begin, begin + static_cast<std::uint32_t>(cell.size())});
        }
        rows.rowStarts.push_back(static_cast<std::uint32_t>(rows.cellSpans.size()));
    }
    rows.cellText = grid.releaseText();
    return LoadedTable(fileName, std::move(sheetName), std::move(headers), std::move(columnKeys),
                       std::move(rows));
}

}  // namespace tessaline

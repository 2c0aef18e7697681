#include "session/copied_rows.h"

namespace tessaline {
namespace {

void appendCell(std::string& out, std::string_view cell) {
    if (cell.find_first_of("\t\r\n\"") == std::string_view::npos) {
        out += cell;
        return;
    }
    out += '"';
    for (const char c : cell) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

}  // namespace

std::string tabSeparatedRows(const ResultTable& table, std::span<const std::size_t> rows) {
    std::string out;
    for (const std::size_t row : rows) {
        const auto cells = table.rows[row];
        // Rows shorter than the header get empty cells, so columns stay in place when pasted.
        for (std::size_t column = 0; column < table.columns.size(); ++column) {
            if (column > 0) out += '\t';
            if (column < cells.size()) appendCell(out, cells[column]);
        }
        out += '\n';
    }
    return out;
}

}  // namespace tessaline

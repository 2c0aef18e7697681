#include "session/copied_rows.h"

#include "results/csv_export.h"

namespace tessaline {

std::string tabSeparatedRows(const ResultTable& table, std::span<const std::size_t> rows) {
    std::string out;
    for (const std::size_t row : rows) {
        const auto cells = table.rows[row];
        // Rows shorter than the header get empty cells, so columns stay in place when pasted.
        for (std::size_t column = 0; column < table.columns.size(); ++column) {
            if (column > 0) out += '\t';
            if (column < cells.size()) appendQuoted(out, cells[column], "\t\r\n\"");
        }
        out += '\n';
    }
    return out;
}

}  // namespace tessaline

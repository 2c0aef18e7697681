#include "session/row_search.h"

#include <algorithm>
#include <string>

#include "core/text/unicode_text.h"
#include "session/lower_case.h"

namespace tessaline {

std::vector<std::size_t> rowsMatchingSearch(const ResultTable& table, std::string_view search) {
    const std::string query = lowerCaseForSearch(trimText(search));
    std::vector<std::size_t> indices;
    for (std::size_t row = 0; row < table.rows.size(); ++row) {
        const auto cells = table.rows[row];
        const bool matches =
            query.empty() || std::any_of(cells.begin(), cells.end(), [&](std::string_view cell) {
                return lowerCaseForSearch(cell).find(query) != std::string::npos;
            });
        if (matches) indices.push_back(row);
    }
    return indices;
}

}  // namespace tessaline

/*
 * Tells whether a cell's first character could start a formula, and appends cells quoted where
 * needed; the two are independent.
 */
#include "core/text/csv_cell.h"

namespace tessaline {

bool startsLikeFormula(std::string_view cell) {
    if (cell.empty()) return false;
    switch (cell.front()) {
        case '=':
        case '+':
        case '-':
        case '@':
        case '\t':
        case '\r':
            return true;
        default:
            return false;
    }
}

void appendQuoted(std::string& out, std::string_view cell, std::string_view mustQuote) {
    // Only mustQuote decides, so it has to contain the double quote itself: without it, a"b would
    // go out unquoted and undoubled.
    if (cell.find_first_of(mustQuote) == std::string_view::npos) {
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

}  // namespace tessaline

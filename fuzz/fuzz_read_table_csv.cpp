// Fuzz target: any bytes as a CSV file, in any encoding, through the intake entry. Beside
// memory safety it checks that decoding always gives well-formed UTF-8, that the fast reader
// splits exactly as the plain one of plain_csv.h, and that the table keeps one distinct key per
// column and the header's width in every row. InputError is the expected refusal.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "core/failures.h"
#include "core/text/unicode_text.h"
#include "core/text/utf8.h"
#include "fuzz/plain_csv.h"
#include "intake/csv/csv_reader.h"
#include "intake/csv/decode_text.h"
#include "intake/read_table.h"

namespace {

using tessaline::fuzzing::PlainRows;

PlainRows rowsOf(const tessaline::CellGrid& grid) {
    PlainRows rows(grid.rowCount());
    for (std::size_t r = 0; r < grid.rowCount(); ++r)
        for (std::size_t c = 0; c < grid.cellCount(r); ++c) rows[r].emplace_back(grid.cell(r, c));
    return rows;
}

void checkReader(std::string_view text) {
    const auto expected = tessaline::fuzzing::plainCsvRows(text);
    if (tessaline::detectDelimiter(text) != tessaline::fuzzing::plainDelimiter(text)) std::abort();
    try {
        if (!expected || rowsOf(tessaline::readCsvRows(text)) != *expected) std::abort();
    } catch (const tessaline::InputError&) {
        if (expected) std::abort();
    }
}

void checkTable(const tessaline::LoadedTable& table) {
    const auto& keys = table.columnKeys();
    if (keys.size() != table.headers().size() ||
        std::set(keys.begin(), keys.end()).size() != keys.size())
        std::abort();
    for (const std::string& header : table.headers())
        if (tessaline::trimText(header).size() != header.size()) std::abort();
    for (std::size_t r = 0; r < table.rowCount(); ++r)
        for (std::size_t c = 0; c < keys.size(); ++c)
            if (table.row(r).value(keys[c]) != table.row(r).cell(c)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (bytes.size() > 4 && bytes.starts_with("PK")) return 0;  // a workbook: fuzz_read_table_xlsx
    const std::string text = tessaline::decodeText(bytes);
    if (!tessaline::utf8::isWellFormed(text)) std::abort();
    checkReader(text);
    try {
        checkTable(tessaline::readTable(bytes, "fuzz.csv", tessaline::kUserFileMaxBytes));
    } catch (const tessaline::InputError&) {
    }
    return 0;
}

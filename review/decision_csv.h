// The decisions' CSV: a store's whole history as a table, for moving decisions to another
// machine's store or into a workpaper, and reading such a table back into a store.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/review_decisions.h"
#include "review/decision_store.h"

namespace tessaline {

inline constexpr std::string_view kDecisionsCsvHeader = "Pair,Status,Note,Recovered,User,Time";

// The header, then one line a decision in the order given (allDecisions gives the history
// oldest first): the pair id, the status word, the note, the recovered amount as "1290.50"
// (empty for other statuses), the user and the time. Cells are escaped as csvCell escapes the
// result's CSV export (results/csv_export.h): an apostrophe before a cell starting with = + - @
// tab or carriage return, quotes around one holding a double quote, comma, line feed or
// carriage return. Two additions make the text read back as it was: the apostrophe also goes
// before a cell whose leading apostrophes are followed by one of those characters ("'=x" is
// written "''=x"), and a cell holding a semicolon or a tab is quoted too, so that neither can
// be taken for the delimiter. Lines end with "\r\n".
std::string decisionsCsv(std::span<const Decision> decisions);

// Whole cents as the CSV writes them: 129050 gives "1290.50", -5 gives "-0.05".
std::string centsText(std::int64_t cents);

// Reads a decisions' CSV: its bytes in any encoding decodeText reads, its delimiter detected as
// for a payments file, so a table saved again by a spreadsheet reads too. The first row names
// the columns, in any order and letter case; other columns are ignored. In each later row
//  - Pair is 16 hexadecimal digits, Status a status word, Time as utcTimestamp writes it (each
//    trimmed);
//  - Recovered is an amount as parseAmount reads it, more than 0, in a recovered row, and
//    blank in the others;
//  - Note and User are taken as they are, but for the apostrophe that decisionsCsv puts in
//    front of a cell starting like a formula, which is dropped: one leading apostrophe is
//    dropped from a cell whose leading apostrophes are followed by = + - @ tab or carriage
//    return.
// Raises ReviewStoreError with kMissingColumnPattern, or with a kRow… pattern naming the first
// bad row, counting the header as row 1 (the reader leaves blank lines out of the count).
std::vector<Decision> readDecisionsCsv(std::string_view bytes);

// readDecisionsCsv, then store.merge: records in one transaction the decisions the store does
// not hold yet, and returns how many. Nothing is recorded when any row is bad, and reading the
// same file again adds nothing.
std::size_t importDecisionsCsv(DecisionStore& store, std::string_view bytes);

}  // namespace tessaline

#include "review/decision_csv.h"

#include <algorithm>
#include <array>
#include <optional>

#include "analysis/amount.h"
#include "core/text/csv_cell.h"
#include "core/text/unicode_text.h"
#include "intake/csv/csv_reader.h"
#include "intake/csv/decode_text.h"
#include "review/review_error.h"
#include "review/review_texts.h"

namespace tessaline {
namespace {

// The export's guard is an apostrophe in front of a cell that starts like a formula, and
// the import drops it. So that a cell of the user's that starts with apostrophes before such a
// character comes back as it was, the guard goes before those too, and the import drops one
// apostrophe wherever apostrophes lead to one: "=x" is written "'=x", "'=x" is written "''=x".
bool startsFormulaAfterApostrophes(std::string_view cell) {
    return startsLikeFormula(cell.substr(std::min(cell.find_first_not_of('\''), cell.size())));
}

void appendCell(std::string& out, std::string_view cell) {
    std::string guarded;
    if (startsFormulaAfterApostrophes(cell)) {
        guarded = "'";
        guarded += cell;
        cell = guarded;
    }
    // Semicolons and tabs are quoted too, which csvCell does not need: the import detects the
    // delimiter from the characters outside quotes, and a few notes full of semicolons could
    // otherwise outnumber the commas.
    appendQuoted(out, cell, "\",\n\r;\t");
}

std::string_view unguarded(std::string_view cell) {
    return cell.starts_with('\'') && startsFormulaAfterApostrophes(cell) ? cell.substr(1) : cell;
}

enum Column : std::size_t {
    pairColumn,
    statusColumn,
    noteColumn,
    recoveredColumn,
    userColumn,
    timeColumn,
    columnCount
};
constexpr std::array<std::string_view, columnCount> kColumnNames{"Pair",      "Status", "Note",
                                                                 "Recovered", "User",   "Time"};

std::string lowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return lower;
}

// The place of each column in the header row.
std::array<std::size_t, columnCount> columnPlaces(const CellGrid& grid) {
    std::array<std::size_t, columnCount> places{};
    for (std::size_t column = 0; column < columnCount; ++column) {
        std::optional<std::size_t> found;
        const std::size_t cells = grid.rowCount() == 0 ? 0 : grid.cellCount(0);
        for (std::size_t i = 0; i < cells && !found; ++i)
            if (lowerAscii(trimText(grid.cell(0, i))) == lowerAscii(kColumnNames[column]))
                found = i;
        if (!found)
            throw ReviewStoreError(kMissingColumnPattern, {{"column", kColumnNames[column]}});
        places[column] = *found;
    }
    return places;
}

// The decision of the grid's row at index; the header is row 0.
Decision rowDecision(const CellGrid& grid, std::size_t index,
                     const std::array<std::size_t, columnCount>& places) {
    const auto cell = [&](Column column) {
        const std::size_t place = places[column];
        return place < grid.cellCount(index) ? unguarded(grid.cell(index, place))
                                             : std::string_view();
    };
    const std::string row = std::to_string(index + 1);
    const auto refuse = [&row](std::string_view pattern, std::string_view value = {}) {
        throw ReviewStoreError(pattern, {{"row", row}, {"value", value}});
    };

    Decision decision;
    const std::string_view pairText = trimText(cell(pairColumn));
    const auto pairId = parsePairId(pairText);
    if (!pairId) refuse(kRowBadPairPattern, pairText);
    decision.pair = *pairId;

    const std::string_view statusText = trimText(cell(statusColumn));
    const auto statusWord = parseReviewStatus(lowerAscii(statusText));
    if (!statusWord) refuse(kRowBadStatusPattern, statusText);
    decision.status = *statusWord;

    const std::string_view amountText = trimText(cell(recoveredColumn));
    if (decision.status != ReviewStatus::recovered) {
        if (!amountText.empty()) refuse(kRowAmountOnlyRecoveredPattern);
    } else {
        if (amountText.empty()) refuse(kRowNeedsAmountPattern);
        const auto amount = parseAmountWithCents(amountText);
        if (!amount || amount->cents == kNoCents) refuse(kRowBadAmountPattern, amountText);
        if (amount->cents <= 0) refuse(kRowNeedsAmountPattern);
        decision.recoveredCents = amount->cents;
    }

    const std::string_view timeText = trimText(cell(timeColumn));
    if (!isUtcTimeText(timeText)) refuse(kRowBadTimePattern, timeText);
    decision.timeUtc = timeText;
    decision.note = cell(noteColumn);
    decision.user = cell(userColumn);
    return decision;
}

}  // namespace

std::string decisionsCsv(std::span<const Decision> decisions) {
    std::string out(kDecisionsCsvHeader);
    out += "\r\n";
    for (const Decision& decision : decisions) {
        appendCell(out, pairIdText(decision.pair));
        out += ',';
        appendCell(out, reviewStatusName(decision.status));
        out += ',';
        appendCell(out, decision.note);
        out += ',';
        if (decision.recoveredCents) appendCell(out, centsText(*decision.recoveredCents));
        out += ',';
        appendCell(out, decision.user);
        out += ',';
        appendCell(out, decision.timeUtc);
        out += "\r\n";
    }
    return out;
}

std::string centsText(std::int64_t cents) {
    // Through unsigned, so that the most negative value has a magnitude too.
    const std::uint64_t magnitude =
        cents < 0 ? 0 - static_cast<std::uint64_t>(cents) : static_cast<std::uint64_t>(cents);
    const std::uint64_t fraction = magnitude % 100;
    std::string text = cents < 0 ? "-" : "";
    text += std::to_string(magnitude / 100);
    text += '.';
    text += char('0' + fraction / 10);
    text += char('0' + fraction % 10);
    return text;
}

std::vector<Decision> readDecisionsCsv(std::string_view bytes) {
    const CellGrid grid = readCsvRows(SharedText::fromString(decodeText(bytes)));
    const auto places = columnPlaces(grid);
    std::vector<Decision> decisions;
    decisions.reserve(grid.rowCount());
    for (std::size_t index = 1; index < grid.rowCount(); ++index)
        decisions.push_back(rowDecision(grid, index, places));
    return decisions;
}

std::size_t importDecisionsCsv(DecisionStore& store, std::string_view bytes) {
    const std::vector<Decision> decisions = readDecisionsCsv(bytes);
    return store.merge(decisions);
}

}  // namespace tessaline

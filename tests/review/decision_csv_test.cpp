/*
 * Checks how decision histories are written as CSV, read back and merged into a store. The central
 * test sends a history of difficult notes through one SQLite store, out as text and into a second
 * store, and expects the same decisions and then the same text again. The other tests fix the
 * exact cells of the export, the table variants the reader accepts, and the message for each kind
 * of bad row. An import either takes the whole file or leaves the store as it was, and a repeated
 * import adds nothing.
 */
#include "review/decision_csv.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "results/csv_export.h"
#include "review/review_texts.h"
#include "tests/review/print_decision.h"
#include "tests/review/store_folder.h"
#include "tests/support/input_error_of.h"

namespace tessaline {
namespace {

using testing_support::inputErrorOf;
using testing_support::StoreFolder;

// The amount comes before the user in the parameters, so a test that names a user without an
// amount has to pass std::nullopt for it.
Decision decisionOf(PairId pair, ReviewStatus status, std::string note, std::string time,
                    std::optional<std::int64_t> cents = std::nullopt, std::string user = "clerk") {
    return Decision{pair, status, std::move(note), cents, std::move(user), std::move(time)};
}

// A history with the notes and users that CSV makes hard.
std::vector<Decision> awkwardHistory() {
    using enum ReviewStatus;
    // Notes full of semicolons and tabs come first, where the import looks for the delimiter.
    return {
        decisionOf(0x0000000000000011, confirmed, std::string(60, ';'), "2026-12-01T08:00:00Z"),
        decisionOf(0x0000000000000012, confirmed, std::string(60, '\t'), "2026-12-01T08:00:01Z"),
        decisionOf(0x00000000000000a1, confirmed, "same invoice", "2026-12-01T09:00:00Z"),
        decisionOf(0xfedcba9876543210, recovered, "refund, by cheque", "2026-12-01T09:00:01Z",
                   129050),
        decisionOf(0x00000000000000a1, dismissed, "He said \"credit note\"",
                   "2026-12-01T09:00:02Z"),
        decisionOf(0x0123456789abcdef, open, "=SUM(A1:A9)", "2026-12-01T09:00:03Z"),
        decisionOf(0x0123456789abcdef, confirmed, "'=already guarded by hand",
                   "2026-12-01T09:00:04Z"),
        decisionOf(0x0123456789abcdef, dismissed, "-5 off; +3 on; @ later; a;b;c;d;e;f;g;h;i;j",
                   "2026-12-01T09:00:05Z"),
        decisionOf(0x0000000000000001, confirmed, "line one\r\nline two\nline three",
                   "2026-12-01T09:00:06Z"),
        decisionOf(0x0000000000000002, recovered, "\tindented", "2026-12-01T09:00:07Z", 1,
                   "-dash user"),
        decisionOf(0x0000000000000003, dismissed, "  padded  ", "2026-12-01T09:00:08Z",
                   std::nullopt, "Zoë Ångström"),
        decisionOf(0x0000000000000004, open, "", "2026-12-01T09:00:09Z", std::nullopt, ""),
        decisionOf(0x0000000000000005, confirmed, "'); DROP TABLE decisions;--",
                   "2026-12-01T09:00:10Z"),
        decisionOf(0x0000000000000006, confirmed, "'plain apostrophe", "2026-12-01T09:00:11Z"),
        decisionOf(0x0000000000000007, confirmed, "'''+3 after three", "2026-12-01T09:00:12Z"),
    };
}

// The result comes back in the store's order, by time, and not simply as passed in. It equals the
// input here because the awkward history is already sorted by time. The store is destroyed on
// return, so a caller can open the same path again.
std::vector<Decision> storedHistory(const std::filesystem::path& path,
                                    const std::vector<Decision>& decisions) {
    DecisionStore store = DecisionStore::open(path);
    for (const Decision& decision : decisions) store.record(decision);
    return store.allDecisions();
}

// --- Export -----------------------------------------------------------------------------------

TEST(DecisionsCsv, WritesTheHeaderAndOneLineADecision) {
    const std::vector<Decision> decisions{
        decisionOf(0xfedcba9876543210, ReviewStatus::recovered, "refund, by cheque",
                   "2026-12-18T06:45:09Z", 129050),
        decisionOf(0x00000000000000a1, ReviewStatus::dismissed, "=1+1", "2026-12-18T06:46:00Z"),
    };
    // One line shows quoting because of a comma and 129050 cents written as 1290.50. The other
    // shows the apostrophe put before a formula, and an empty cell where there is no amount.
    EXPECT_EQ(decisionsCsv(decisions),
              "Pair,Status,Note,Recovered,User,Time\r\n"
              "fedcba9876543210,recovered,\"refund, by cheque\",1290.50,clerk,"
              "2026-12-18T06:45:09Z\r\n"
              "00000000000000a1,dismissed,'=1+1,,clerk,2026-12-18T06:46:00Z\r\n");
    EXPECT_EQ(decisionsCsv({}), "Pair,Status,Note,Recovered,User,Time\r\n");
}

// The line of one confirmed decision with the note.
std::string exportedWithNote(std::string_view note) {
    const Decision decision =
        decisionOf(1, ReviewStatus::confirmed, std::string(note), "2026-12-18T06:45:09Z");
    // The one decision is passed as a pointer and a length of 1. Cutting off the header and 2 more
    // characters, its CR LF, leaves the decision's own line.
    return decisionsCsv({&decision, 1}).substr(kDecisionsCsvHeader.size() + 2);
}

// The expected cell comes from csvCell itself, so the two exports cannot drift apart unnoticed.
// Notes for which this export does more than csvCell do not belong in this list; the next test
// spells those out.
TEST(DecisionsCsv, EscapesCellsAsTheResultExportDoes) {
    const std::string notes[] = {
        "plain",       "with, comma", "with \"quotes\"", "two\nlines",
        "cr\rinside",  "=formula",    "=formula, too",   "+1",
        "-1",          "@sum",        "\rreturn first",  "",
        "'apostrophe", "''two marks", "=\"quoted\"",
    };
    for (const std::string& note : notes) {
        SCOPED_TRACE(note);
        // The two commas after the note enclose the empty amount cell of a confirmed decision.
        EXPECT_EQ(exportedWithNote(note), "0000000000000001,confirmed," + csvCell(note) +
                                              ",,clerk,2026-12-18T06:45:09Z\r\n");
    }
}

TEST(DecisionsCsv, AddsToTheResultExportsEscapingWhatTheImportNeeds) {
    // The import takes one apostrophe off when a formula character follows the apostrophes.
    // Written unchanged, the note '=x would therefore come back as =x; written as ''=x it loses
    // one mark and comes back whole. In the same way three marks before -1 become four. A note
    // that starts with a tab needs both measures, the guard and the quotes.
    const std::pair<std::string, std::string> cases[] = {
        // An apostrophe the import would drop as a guard gets a second one.
        {"'=x", "''=x"},
        {"'+1", "''+1"},
        {"'-1", "''-1"},
        {"'@x", "''@x"},
        {"'\tx", "\"''\tx\""},
        {"'=x, y", "\"''=x, y\""},
        {"'''-1", "''''-1"},
        // Semicolons and tabs are quoted, so that only commas stand outside quotes.
        {"a;b", "\"a;b\""},
        {"a\tb", "\"a\tb\""},
        {"\tindented", "\"'\tindented\""},
        {"=a;b", "\"'=a;b\""},
    };
    for (const auto& [note, cell] : cases) {
        SCOPED_TRACE(note);
        EXPECT_EQ(exportedWithNote(note),
                  "0000000000000001,confirmed," + cell + ",,clerk,2026-12-18T06:45:09Z\r\n");
    }
}

TEST(DecisionsCsv, WritesCentsWithTwoDecimalsAndNoGrouping) {
    // The value -5 has no whole units, so its sign must not get lost with them: the text is -0.05.
    // INT64_MIN has no positive counterpart in 64 bits, so a conversion that simply negates the
    // number would overflow on it.
    const std::pair<std::int64_t, const char*> cases[] = {
        {129050, "1290.50"},
        {1, "0.01"},
        {100, "1.00"},
        {123456789012, "1234567890.12"},
        {INT64_MAX, "92233720368547758.07"},
        {-5, "-0.05"},
        {INT64_MIN, "-92233720368547758.08"},
    };
    for (const auto& [cents, text] : cases) EXPECT_EQ(centsText(cents), text) << cents;
}

// --- Import -----------------------------------------------------------------------------------

TEST(DecisionsCsv, ExportThenImportIntoAFreshStoreGivesTheSameHistory) {
    StoreFolder folder;
    const std::vector<Decision> history = storedHistory(folder / "here.sqlite", awkwardHistory());
    // Shows first that the store alone keeps the history. If it did not, the comparisons below
    // would blame the CSV for it, so the test stops here.
    ASSERT_EQ(history, awkwardHistory());
    const std::string csv = decisionsCsv(history);

    DecisionStore there = DecisionStore::open(folder / "there.sqlite");
    EXPECT_EQ(importDecisionsCsv(there, csv), history.size());
    EXPECT_EQ(there.allDecisions(), history);
    // Exporting the second store must give the same bytes, so the text does not depend on which
    // store it came from.
    EXPECT_EQ(decisionsCsv(there.allDecisions()), csv);
}

TEST(DecisionsCsv, ImportingTwiceAddsNothing) {
    StoreFolder folder;
    const std::vector<Decision> history = storedHistory(folder / "here.sqlite", awkwardHistory());
    const std::string csv = decisionsCsv(history);

    // The store that the export was made from already holds all of it, so importing it there adds
    // 0.
    DecisionStore here = DecisionStore::open(folder / "here.sqlite");
    EXPECT_EQ(importDecisionsCsv(here, csv), 0u);
    DecisionStore there = DecisionStore::open(folder / "there.sqlite");
    EXPECT_EQ(importDecisionsCsv(there, csv), history.size());
    EXPECT_EQ(importDecisionsCsv(there, csv), 0u);
    EXPECT_EQ(there.allDecisions(), history);
}

TEST(DecisionsCsv, KeepsRepeatedDecisionsOfTheSameSecond) {
    // The same clerk may set the same status twice within a second; the history shows both.
    const Decision twice =
        decisionOf(0x00000000000000a1, ReviewStatus::confirmed, "", "2026-12-18T06:45:09Z");
    // The import has to count equal decisions instead of just looking for one. The empty store
    // lacks both copies and gets 2; the second time it holds 2 of 2 and gets 0. A plain check for
    // presence could not keep both copies and still add nothing later.
    const std::vector<Decision> history{twice, twice};
    StoreFolder folder;
    DecisionStore store = DecisionStore::open(folder / "decisions.sqlite");
    EXPECT_EQ(importDecisionsCsv(store, decisionsCsv(history)), 2u);
    EXPECT_EQ(importDecisionsCsv(store, decisionsCsv(history)), 0u);
    EXPECT_EQ(store.allDecisions(), history);
}

TEST(DecisionsCsv, ImportMergesHistoriesFromTwoMachines) {
    const Decision early =
        decisionOf(0x00000000000000a1, ReviewStatus::confirmed, "", "2026-12-01T09:00:00Z");
    const Decision late =
        decisionOf(0x00000000000000a1, ReviewStatus::dismissed, "", "2026-12-02T09:00:00Z");
    StoreFolder folder;
    DecisionStore store = DecisionStore::open(folder / "decisions.sqlite");
    // The newer decision is recorded first, so the import brings an older one in afterwards. It
    // has to be sorted in before the newer one and must not become the current decision of the
    // pair.
    store.record(late);
    EXPECT_EQ(importDecisionsCsv(store, decisionsCsv(std::vector<Decision>{early})), 1u);
    EXPECT_EQ(store.allDecisions(), (std::vector<Decision>{early, late}));
    EXPECT_EQ(store.current().at(0x00000000000000a1), late);
}

TEST(DecisionsCsv, ReadsTheTableAsASpreadsheetMaySaveIt) {
    const Decision expected = decisionOf(0xfedcba9876543210, ReviewStatus::recovered, "=refund",
                                         "2026-12-18T06:45:09Z", 129050);
    // Each text has to read as the same one decision. 1.290,50 and 1,290.50 and a padded 1290.5
    // all mean 129050 cents, so the separators are told apart by their use. Columns are found by
    // name without regard to case, an extra column is passed over, and the note reads as =refund
    // with or without the guarding apostrophe.
    const std::pair<const char*, std::string> cases[] = {
        {"as exported", decisionsCsv({&expected, 1})},
        {"byte order mark, semicolons, decimal comma, line feeds only",
         "\xEF\xBB\xBFPair;Status;Note;Recovered;User;Time\n"
         "fedcba9876543210;recovered;'=refund;1.290,50;clerk;2026-12-18T06:45:09Z\n"},
        {"columns moved, another added, names in other cases, cells padded",
         "time,USER,Extra,note,recovered,status,pair\r\n"
         " 2026-12-18T06:45:09Z ,clerk,ignored,=refund, 1290.5 , Recovered ,FEDCBA9876543210\r\n"},
        {"blank lines and the apostrophe dropped by a spreadsheet",
         "Pair,Status,Note,Recovered,User,Time\r\n\r\n"
         "fedcba9876543210,recovered,=refund,\"1,290.50\",clerk,2026-12-18T06:45:09Z\r\n\r\n"},
        {"tab delimited",
         "Pair\tStatus\tNote\tRecovered\tUser\tTime\n"
         "fedcba9876543210\trecovered\t=refund\t1290.50\tclerk\t2026-12-18T06:45:09Z\n"},
    };
    for (const auto& [name, csv] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(readDecisionsCsv(csv), std::vector<Decision>{expected});
    }
}

TEST(DecisionsCsv, ABadRowImportsNothingAndIsNamed) {
    const std::string header = "Pair,Status,Note,Recovered,User,Time\r\n";
    // Stands both before and after the bad row, so a partial import would leave at least one
    // decision behind.
    const std::string goodRow = "00000000000000a1,confirmed,fine,,clerk,2026-12-18T06:45:09Z\r\n";
    struct Case {
        const char* row;  // row 3, after a good row 2
        std::string expected;
    };
    // Builds the expected message from the patterns that the import uses, so a change of wording
    // needs no change here. The row is 3 in each case, because the header counts as row 1. The
    // empty default serves patterns used without a value.
    const auto rowError = [](std::string_view pattern, std::string_view value = {}) {
        return fillTemplate(pattern, {{"row", "3"}, {"value", value}}).text;
    };
    // The pair must have exactly 16 hex digits: 15, 17, a letter g and a leading plus sign are all
    // refused. A recovered decision needs at least one cent, so 0.004 is too little, while 1e300
    // counts as unreadable. On other statuses even an amount of 0 is refused. The last row ends
    // after the user, and its missing time is treated as an empty one.
    const Case cases[] = {
        {"00000000000000a,confirmed,,,clerk,2026-12-18T06:45:09Z",
         rowError(kRowBadPairPattern, "00000000000000a")},
        {"00000000000000a12,confirmed,,,clerk,2026-12-18T06:45:09Z",
         rowError(kRowBadPairPattern, "00000000000000a12")},
        {"00000000000000g1,confirmed,,,clerk,2026-12-18T06:45:09Z",
         rowError(kRowBadPairPattern, "00000000000000g1")},
        {"+0000000000000a1,confirmed,,,clerk,2026-12-18T06:45:09Z",
         rowError(kRowBadPairPattern, "+0000000000000a1")},
        {",confirmed,,,clerk,2026-12-18T06:45:09Z", rowError(kRowBadPairPattern, "")},
        {"00000000000000a1,maybe,,,clerk,2026-12-18T06:45:09Z",
         rowError(kRowBadStatusPattern, "maybe")},
        {"00000000000000a1,,,,clerk,2026-12-18T06:45:09Z", rowError(kRowBadStatusPattern, "")},
        {"00000000000000a1,recovered,,,clerk,2026-12-18T06:45:09Z",
         rowError(kRowNeedsAmountPattern)},
        {"00000000000000a1,recovered,,0.00,clerk,2026-12-18T06:45:09Z",
         rowError(kRowNeedsAmountPattern)},
        {"00000000000000a1,recovered,,-12.50,clerk,2026-12-18T06:45:09Z",
         rowError(kRowNeedsAmountPattern)},
        {"00000000000000a1,recovered,,0.004,clerk,2026-12-18T06:45:09Z",
         rowError(kRowNeedsAmountPattern)},  // less than a cent
        {"00000000000000a1,recovered,,lots,clerk,2026-12-18T06:45:09Z",
         rowError(kRowBadAmountPattern, "lots")},
        {"00000000000000a1,recovered,,1e300,clerk,2026-12-18T06:45:09Z",
         rowError(kRowBadAmountPattern, "1e300")},
        {"00000000000000a1,confirmed,,12.00,clerk,2026-12-18T06:45:09Z",
         rowError(kRowAmountOnlyRecoveredPattern)},
        {"00000000000000a1,open,,0,clerk,2026-12-18T06:45:09Z",
         rowError(kRowAmountOnlyRecoveredPattern)},
        {"00000000000000a1,confirmed,,,clerk,2026-12-18 06:45:09",
         rowError(kRowBadTimePattern, "2026-12-18 06:45:09")},
        {"00000000000000a1,confirmed,,,clerk,2026-02-30T06:45:09Z",
         rowError(kRowBadTimePattern, "2026-02-30T06:45:09Z")},
        {"00000000000000a1,confirmed,,,clerk", rowError(kRowBadTimePattern, "")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        StoreFolder folder;
        DecisionStore store = DecisionStore::open(folder / "decisions.sqlite");
        const std::string csv = header + goodRow + c.row + "\r\n" + goodRow;
        EXPECT_EQ(inputErrorOf([&] { importDecisionsCsv(store, csv); }), c.expected);
        // The good row 2 was read before the error came up, yet it must not be in the store
        // either.
        EXPECT_TRUE(store.allDecisions().empty());
    }
}

TEST(DecisionsCsv, AFileWithoutTheColumnsIsRefused) {
    // When several columns are missing the message names one, here Pair both for an empty file and
    // for a foreign table. Notes does not pass for Note, so a heading has to match as a whole.
    const std::pair<const char*, const char*> cases[] = {
        {"", "Pair"},
        {"Vendor,Amount\r\nAcme,12.50\r\n", "Pair"},
        {"Pair,Status,Note,Recovered,User\r\n", "Time"},
        {"Pair,Status,Notes,Recovered,User,Time\r\n", "Note"},
    };
    for (const auto& [file, column] : cases) {
        SCOPED_TRACE(file);
        const std::string_view csv = file;  // a plain variable, which a lambda may capture
        EXPECT_EQ(inputErrorOf([&] { readDecisionsCsv(csv); }),
                  fillTemplate(kMissingColumnPattern, {{"column", column}}).text);
    }
}

TEST(DecisionsCsv, AHeaderAloneImportsNothing) {
    StoreFolder folder;
    DecisionStore store = DecisionStore::open(folder / "decisions.sqlite");
    // A table without rows is a valid file, so the result is a count of 0 and not an error.
    EXPECT_EQ(importDecisionsCsv(store, decisionsCsv({})), 0u);
    EXPECT_TRUE(store.allDecisions().empty());
}

}  // namespace
}  // namespace tessaline

/*
 * Checks the SQLite store that keeps the history of decisions, the files it accepts or refuses,
 * its default path and its form of time. The store tests open a file in a folder of their own, add
 * decisions through record, decide or merge, and read them back as a whole, by pair or as the
 * current state. Decisions are ordered by time and, within one second, by when they were recorded;
 * the last one of a pair is its current one. Where the file itself matters, a raw connection or a
 * comparison of bytes looks at it without the store. Each store has to be closed before that,
 * which is why many tests put it in a block.
 */
#include "review/decision_store.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "core/run_details.h"
#include "review/review_error.h"
#include "review/review_texts.h"
#include "review/store_schema.h"
#include "tests/review/print_decision.h"
#include "tests/review/raw_database.h"
#include "tests/review/store_folder.h"
#include "tests/support/input_error_of.h"

namespace tessaline {
namespace {

using testing_support::fileBytes;
using testing_support::inputErrorOf;
using testing_support::RawDatabase;
using testing_support::StoreFolder;
using testing_support::writeFile;

// Its leading zeros matter: a later test expects the stored text to be 00000000000000a1, with all
// 16 digits.
constexpr PairId kPairA = 0x00000000000000a1;
constexpr PairId kPairB = 0xfedcba9876543210;  // above INT64_MAX: must survive as text
constexpr PairId kPairC = 0x0123456789abcdef;

// The user is fixed here. A test that needs another one changes the field in a copy.
Decision decisionOf(PairId pair, ReviewStatus status, std::string note, std::string time,
                    std::optional<std::int64_t> cents = std::nullopt) {
    return Decision{pair, status, std::move(note), cents, "clerk", std::move(time)};
}

// Expected messages are built from the same patterns as the real ones, with the path filled in, so
// the tests check which error came and for which file.
std::string filled(std::string_view pattern, const std::filesystem::path& path) {
    return fillTemplate(pattern, {{"path", path.string()}}).text;
}

std::string userName() {
    // Asks for the effective user and not for an environment variable. An account without an entry
    // gives an empty name, and the test of decide cannot pass then, because it also requires a
    // name that is not empty.
    const passwd* entry = getpwuid(geteuid());
    return entry != nullptr ? entry->pw_name : "";
}

// --- History and current decisions -------------------------------------------------------------

struct HistoryCase {
    const char* name;
    std::vector<Decision> recorded;  // in the order record() is called
    // In the store's order, which differs from the recorded order when an older decision is
    // recorded late.
    std::vector<Decision> expectedAll;
    // Keyed by pair. A pair without decisions has no entry, but one taken back to open keeps its
    // entry.
    CurrentDecisions expectedCurrent;
};

TEST(DecisionStore, CurrentDecisionIsTheLastOfEachPairsHistory) {
    using enum ReviewStatus;
    // The times drive the cases. Those of pairs A and B alternate, so the interleaved case is
    // already in order of time, and the two decisions of pair B can be recorded in reverse to act
    // as a late import.
    const Decision confirmedA =
        decisionOf(kPairA, confirmed, "same invoice", "2026-12-01T09:00:00Z");
    const Decision dismissedA =
        decisionOf(kPairA, dismissed, "credit note", "2026-12-02T09:00:00Z");
    const Decision reopenedA = decisionOf(kPairA, open, "taken back", "2026-12-03T09:00:00Z");
    const Decision recoveredB =
        decisionOf(kPairB, recovered, "refund", "2026-12-02T10:00:00Z", 129050);
    const Decision confirmedB = decisionOf(kPairB, confirmed, "", "2026-12-01T10:00:00Z");
    // This one and the next share pair and time, so nothing but the order of recording can decide
    // which is current.
    const Decision firstInSecond = decisionOf(kPairC, confirmed, "first", "2026-12-05T08:00:00Z");
    const Decision secondInSecond = decisionOf(kPairC, dismissed, "second", "2026-12-05T08:00:00Z");

    // In the import case the decision of 2 December is recorded before that of 1 December. The
    // full history comes back with the two swapped, and the current decision is still that of 2
    // December, although it was not the last one recorded.
    const HistoryCase cases[] = {
        {"no decision", {}, {}, {}},
        {"one decision", {confirmedA}, {confirmedA}, {{kPairA, confirmedA}}},
        {"a later decision replaces an earlier one",
         {confirmedA, dismissedA},
         {confirmedA, dismissedA},
         {{kPairA, dismissedA}}},
        {"taken back to open, the pair keeps an open decision",
         {confirmedA, dismissedA, reopenedA},
         {confirmedA, dismissedA, reopenedA},
         {{kPairA, reopenedA}}},
        {"pairs interleaved keep their own histories",
         {confirmedA, confirmedB, dismissedA, recoveredB},
         {confirmedA, confirmedB, dismissedA, recoveredB},
         {{kPairA, dismissedA}, {kPairB, recoveredB}}},
        {"an older decision recorded later, as an import does, goes before the newer one",
         {recoveredB, confirmedB},
         {confirmedB, recoveredB},
         {{kPairB, recoveredB}}},
        {"two decisions in one second: the one recorded last is current",
         {firstInSecond, secondInSecond},
         {firstInSecond, secondInSecond},
         {{kPairC, secondInSecond}}},
    };
    for (const HistoryCase& c : cases) {
        SCOPED_TRACE(c.name);
        StoreFolder folder;
        DecisionStore store = DecisionStore::open(folder / "decisions.sqlite");
        for (const Decision& decision : c.recorded) store.record(decision);
        EXPECT_EQ(store.allDecisions(), c.expectedAll);
        EXPECT_EQ(store.current(), c.expectedCurrent);
        for (const PairId pair : {kPairA, kPairB, kPairC}) {
            // A pair's history has to be the full list with the other pairs taken out, in the same
            // order. For a pair without decisions that is an empty list, not an error.
            std::vector<Decision> expectedHistory;
            for (const Decision& decision : c.expectedAll)
                if (decision.pair == pair) expectedHistory.push_back(decision);
            EXPECT_EQ(store.history(pair), expectedHistory) << pairIdText(pair);
        }
    }
}

TEST(DecisionStore, DecideRecordsTheUserAndTheTimeNow) {
    StoreFolder folder;
    DecisionStore store = DecisionStore::open(folder / "decisions.sqlite");
    // The times before and after the call enclose the recorded one. All three are cut to whole
    // seconds and are often equal, so the checks below allow equality.
    const std::string before = utcTimestamp(std::chrono::system_clock::now());
    // The digit separator sets off the cents: the amount is 482000 cents, or 4820.00.
    const Decision taken =
        store.decide(kPairB, ReviewStatus::recovered, "cheque returned", 4820'00);
    const std::string after = utcTimestamp(std::chrono::system_clock::now());

    EXPECT_EQ(taken.pair, kPairB);
    EXPECT_EQ(taken.status, ReviewStatus::recovered);
    EXPECT_EQ(taken.note, "cheque returned");
    EXPECT_EQ(taken.recoveredCents, 4820'00);
    EXPECT_EQ(taken.user, userName());
    EXPECT_FALSE(taken.user.empty());
    EXPECT_TRUE(isUtcTimeText(taken.timeUtc)) << taken.timeUtc;
    EXPECT_LE(before, taken.timeUtc);  // the one form sorts as time does
    EXPECT_LE(taken.timeUtc, after);
    // What decide returns must equal what was stored, including the user and the time it filled
    // in.
    EXPECT_EQ(store.history(kPairB), std::vector<Decision>{taken});
}

TEST(DecisionStore, ReopenedKeepsEverything) {
    StoreFolder folder;
    const auto path = folder / "decisions.sqlite";
    std::vector<Decision> all;
    CurrentDecisions current;
    {
        DecisionStore store = DecisionStore::open(path);
        store.record(decisionOf(kPairA, ReviewStatus::confirmed, "a", "2026-12-01T09:00:00Z"));
        store.record(decisionOf(kPairB, ReviewStatus::recovered, "b", "2026-12-01T09:00:01Z", 1));
        store.decide(kPairA, ReviewStatus::dismissed, "credit note", std::nullopt);
        // From here on only the new object may be used. Both are destroyed at the end of the
        // block, so the one moved from must leave the connection alone.
        DecisionStore moved = std::move(store);  // the connection goes along
        moved.decide(kPairC, ReviewStatus::open, "", std::nullopt);
        all = moved.allDecisions();
        current = moved.current();
    }
    // Two decisions were recorded, one was decided before the move and one after it. A smaller
    // number would mean that the move lost something.
    ASSERT_EQ(all.size(), 4u);
    const DecisionStore reopened = DecisionStore::open(path);
    // The decided rows carry the clock's time, so the reopened store is compared with what the
    // first one returned and not with fixed values.
    EXPECT_EQ(reopened.allDecisions(), all);
    EXPECT_EQ(reopened.current(), current);
}

TEST(DecisionStore, IsAnSqliteFileOfOursInWriteAheadMode) {
    StoreFolder folder;
    const auto path = folder / "a" / "b" / "decisions.sqlite";  // folders made as needed
    { DecisionStore::open(path).decide(kPairA, ReviewStatus::confirmed, "", std::nullopt); }
    RawDatabase raw(path);
    EXPECT_EQ(raw.text("PRAGMA application_id"), std::to_string(kStoreApplicationId));
    EXPECT_EQ(raw.text("PRAGMA user_version"), std::to_string(kStoreVersion));
    // SQLite keeps write-ahead mode in the file itself, so a new connection sees it without
    // setting it.
    EXPECT_EQ(raw.text("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(raw.text("SELECT pair FROM decisions"), "00000000000000a1");
}

TEST(DecisionStore, RowsCannotBeChangedOrRemoved) {
    StoreFolder folder;
    const auto path = folder / "decisions.sqlite";
    { DecisionStore::open(path).decide(kPairA, ReviewStatus::confirmed, "kept", std::nullopt); }
    RawDatabase raw(path);
    // This connection does not go through the store's code, so the refusal has to come from the
    // schema in the file. That way it also holds for other programs that open the database.
    EXPECT_THROW(raw.execute("UPDATE decisions SET note = 'changed'"), std::runtime_error);
    EXPECT_THROW(raw.execute("DELETE FROM decisions"), std::runtime_error);
    EXPECT_EQ(raw.text("SELECT note FROM decisions"), "kept");
}

TEST(DecisionStore, NotesAreStoredVerbatim) {
    // Quotes and pieces of SQL would do damage if a note were pasted into a statement, and the
    // last one looks like bound parameters. The note with a zero byte is built with its length of
    // 13, since without it the string would end after the 7 characters before the zero. The store
    // has to return that byte and what follows it.
    const std::string notes[] = {
        "",
        "He said \"paid twice\"; check it",
        "'); DROP TABLE decisions;--",
        "\"; DELETE FROM decisions; --",
        "=HYPERLINK(\"http://example.com\")",
        "line one\r\nline two\n",
        "  spaces kept  ",
        "Überweisung doppelt — 重复付款 ✓",
        std::string("with a \0 byte", 13),
        "%s %n ?1 :name @x $y",
    };
    StoreFolder folder;
    DecisionStore store = DecisionStore::open(folder / "decisions.sqlite");
    // Each note gets a pair of its own, so the history read back holds just the note under test.
    PairId pair = 1;
    for (const std::string& note : notes) {
        SCOPED_TRACE(note);
        store.decide(pair, ReviewStatus::dismissed, note, std::nullopt);
        const std::vector<Decision> history = store.history(pair);
        ASSERT_EQ(history.size(), 1u);
        EXPECT_EQ(history[0].note, note);
        ++pair;
    }
    // Counts all rows once more at the end, in case one of the notes removed or replaced what was
    // stored before it.
    EXPECT_EQ(store.allDecisions().size(), std::size(notes));
}

TEST(DecisionStore, RecoveredTakesAnAmountAboveZeroAndNothingElseTakesOne) {
    using enum ReviewStatus;
    struct Case {
        ReviewStatus status;
        std::optional<std::int64_t> cents;
        std::string_view expected;  // "" when it is recorded
    };
    // The largest value shows that the store sets no upper limit of its own. For dismissed an
    // amount of 0 is refused as well: what counts is that an amount is there, not how large it is.
    const Case cases[] = {
        {recovered, 1, ""},
        {recovered, 129050, ""},
        {recovered, INT64_MAX, ""},
        {recovered, std::nullopt, kNeedsAmountText},
        {recovered, 0, kNeedsAmountText},
        {recovered, -500, kNeedsAmountText},
        {open, std::nullopt, ""},
        {confirmed, std::nullopt, ""},
        {dismissed, std::nullopt, ""},
        {open, 100, kAmountOnlyRecoveredText},
        {confirmed, 100, kAmountOnlyRecoveredText},
        {dismissed, 0, kAmountOnlyRecoveredText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(reviewStatusName(c.status)) + " " +
                     (c.cents ? std::to_string(*c.cents) : "none"));
        StoreFolder folder;
        DecisionStore store = DecisionStore::open(folder / "decisions.sqlite");
        // Both ways into the store have to apply the same rule, so decide is tried with pair A and
        // record with pair B. An accepted amount therefore leaves 2 decisions and a refused one
        // leaves none.
        const std::string decided =
            inputErrorOf([&] { store.decide(kPairA, c.status, "", c.cents); });
        const std::string recorded = inputErrorOf([&] {
            store.record(Decision{kPairB, c.status, "", c.cents, "clerk", "2026-12-18T06:45:09Z"});
        });
        if (c.expected.empty()) {
            // This text is what the helper returns when the call throws nothing.
            EXPECT_EQ(decided, "(no error)");
            EXPECT_EQ(recorded, "(no error)");
            EXPECT_EQ(store.allDecisions().size(), 2u);
            EXPECT_EQ(store.current().at(kPairB).recoveredCents, c.cents);
        } else {
            EXPECT_EQ(decided, c.expected);
            EXPECT_EQ(recorded, c.expected);
            EXPECT_TRUE(store.allDecisions().empty());
        }
    }
}

TEST(DecisionStore, RecordRefusesATimeNotInTheStoresForm) {
    StoreFolder folder;
    DecisionStore store = DecisionStore::open(folder / "decisions.sqlite");
    // The last text names a real moment, but times with an offset would no longer sort as text in
    // the order of time, and the order of the history depends on that.
    for (const char* time : {"", "2026-12-18 06:45:09", "2026-12-18T06:45:09+01:00"}) {
        SCOPED_TRACE(time);
        EXPECT_EQ(inputErrorOf(
                      [&] { store.record(decisionOf(kPairA, ReviewStatus::confirmed, "", time)); }),
                  fillTemplate(kBadTimePattern, {{"value", time}}).text);
    }
    EXPECT_TRUE(store.allDecisions().empty());
}

TEST(DecisionStore, ErrorsKeepThePatternTheyWereMadeFrom) {
    StoreFolder folder;
    const auto path = folder / "notes.txt";
    writeFile(path, "not a store");
    // The error object itself is examined, so it has to be caught here instead of being turned
    // into text by the helper.
    try {
        DecisionStore::open(path);
        FAIL() << "opened a text file";
    } catch (const ReviewStoreError& error) {
        EXPECT_EQ(error.made().pattern, kNotAStorePattern);
        // Goes the opposite way, from the finished message back to the values filled into the
        // pattern. This works only while the message and its pattern belong together.
        const auto arguments = error.made().argumentsIn(error.what());
        // Stops the test if the number is wrong, because the next lines read element 0.
        ASSERT_EQ(arguments.size(), 1u);
        EXPECT_EQ(arguments[0].first, "path");
        EXPECT_EQ(arguments[0].second, path.string());
    }
}

// --- Merging ----------------------------------------------------------------------------------

TEST(DecisionStore, MergeAddsOnlyWhatTheStoreLacksCountingRepeats) {
    const Decision a = decisionOf(kPairA, ReviewStatus::confirmed, "x", "2026-12-01T09:00:00Z");
    const Decision b = decisionOf(kPairB, ReviewStatus::recovered, "x", "2026-12-01T09:00:00Z", 5);
    // This copy and the next each change one field of the first decision, so a comparison that
    // ignored the user or the note would take them for repeats.
    Decision aByOther = a;
    aByOther.user = "other clerk";
    Decision aOtherNote = a;
    aOtherNote.note = "y";

    StoreFolder folder;
    DecisionStore store = DecisionStore::open(folder / "decisions.sqlite");
    store.record(a);
    // a twice: the store holds it once, so once more; the others differ in one field each.
    const std::vector<Decision> incoming{a, a, b, aByOther, aOtherNote};
    // The store holds one copy of the first decision and two come in, so one is added. The three
    // others are new, which makes 4 added and 5 in all.
    EXPECT_EQ(store.merge(incoming), 4u);
    EXPECT_EQ(store.allDecisions().size(), 5u);
    // Now both copies are there as well, so the same list adds nothing. Merging the store's own
    // history, as below, adds nothing either.
    EXPECT_EQ(store.merge(incoming), 0u);
    EXPECT_EQ(store.merge(store.allDecisions()), 0u);
    EXPECT_EQ(store.allDecisions().size(), 5u);
}

TEST(DecisionStore, MergeRecordsNothingWhenOneDecisionIsRefused) {
    StoreFolder folder;
    DecisionStore store = DecisionStore::open(folder / "decisions.sqlite");
    const std::vector<Decision> incoming{
        decisionOf(kPairA, ReviewStatus::confirmed, "", "2026-12-01T09:00:00Z"),
        decisionOf(kPairB, ReviewStatus::recovered, "", "2026-12-01T09:00:00Z"),  // no amount
    };
    EXPECT_EQ(inputErrorOf([&] { store.merge(incoming); }), kNeedsAmountText);
    // The first decision was valid and came before the refused one. It must not stay behind, so a
    // merge counts as a whole.
    EXPECT_TRUE(store.allDecisions().empty());
}

// --- Versions ---------------------------------------------------------------------------------

// A store as a release with only the first `version` schema steps left it, holding two
// decisions written as that release wrote them.
void makeStoreOfVersion(const std::filesystem::path& path, int version) {
    // The version has to be at least 1, since without the first schema step there is no table for
    // the rows below.
    RawDatabase raw(path);
    // Comes before the first BEGIN, because SQLite cannot switch to write-ahead mode inside a
    // transaction.
    raw.execute("PRAGMA journal_mode = WAL");
    for (int step = 0; step < version; ++step) {
        raw.execute("BEGIN");
        raw.execute(std::string(kSchemaSteps[static_cast<std::size_t>(step)].sql));
        // The version counts finished steps, so the step at index 0 leaves version 1. It is set in
        // the same transaction as the step, so the file cannot name a version whose step is not in
        // it.
        raw.execute("PRAGMA user_version = " + std::to_string(step + 1));
        raw.execute("COMMIT");
    }
    // Names its columns and writes them as plain SQL, because the store's own code would bring the
    // file up to date. The same statement runs for each older version, so it may use only columns
    // that exist after the first step.
    raw.execute(
        "INSERT INTO decisions (pair, status, note, recovered_cents, user_name, time_utc) VALUES "
        "('00000000000000a1', 'confirmed', 'old', NULL, 'clerk', '2025-01-02T03:04:05Z'), "
        "('fedcba9876543210', 'recovered', '', 990, 'clerk', '2025-01-02T03:04:06Z')");
}

TEST(StoreVersions, AnOlderStoreIsBroughtUpToDateKeepingItsDecisions) {
    const std::vector<Decision> expected{
        decisionOf(kPairA, ReviewStatus::confirmed, "old", "2025-01-02T03:04:05Z"),
        decisionOf(kPairB, ReviewStatus::recovered, "", "2025-01-02T03:04:06Z", 990),
    };
    // Covers each version below the current one, so a new schema step brings its own case without
    // a change here.
    for (int version = 1; version < kStoreVersion; ++version) {
        SCOPED_TRACE(version);
        StoreFolder folder;
        const auto path = folder / "decisions.sqlite";
        makeStoreOfVersion(path, version);
        {
            DecisionStore store = DecisionStore::open(path);
            EXPECT_EQ(store.allDecisions(), expected);
            // An upgraded store also has to take new decisions. Pair A then has the old one and
            // this one, and with that of pair B the table holds the 3 rows counted below.
            store.decide(kPairA, ReviewStatus::dismissed, "new", std::nullopt);
            EXPECT_EQ(store.history(kPairA).size(), 2u);
        }
        RawDatabase raw(path);
        EXPECT_EQ(raw.text("PRAGMA user_version"), std::to_string(kStoreVersion));
        // The last step's index is there, so every step ran.
        EXPECT_EQ(raw.text("SELECT name FROM sqlite_schema WHERE name = 'decisions_by_pair'"),
                  "decisions_by_pair");
        EXPECT_EQ(raw.text("SELECT count(*) FROM decisions"), "3");
    }
}

TEST(StoreVersions, ANewerStoreIsRefusedAndLeftAsItWas) {
    StoreFolder folder;
    const auto path = folder / "decisions.sqlite";
    {
        DecisionStore store = DecisionStore::open(path);
        store.decide(kPairA, ReviewStatus::confirmed, "", std::nullopt);
    }
    {
        RawDatabase raw(path);
        // One above the current version stands for a store written by a later release.
        raw.execute("PRAGMA user_version = " + std::to_string(kStoreVersion + 1));
    }
    // The connections above are closed by now. SQLite moves what is in the write-ahead log into
    // the main file when the last one closes, so these bytes are the whole store.
    const std::string before = fileBytes(path);
    EXPECT_EQ(inputErrorOf([&] { DecisionStore::open(path); }), filled(kNewerStorePattern, path));
    // The store must not write anything, not even a mode or a version, before it knows that it can
    // use the file.
    EXPECT_EQ(fileBytes(path), before);
}

// --- Files that are not stores ----------------------------------------------------------------

std::string randomBytes(std::size_t size) {
    std::string bytes(size, '\0');
    std::uint32_t state = 2463534242u;  // xorshift32: the same bytes every run
    // The state must not start at zero, since shifts and exclusive ors would then give nothing but
    // zeros. It starts afresh with each call, so the same size gives the same bytes, and each byte
    // is the low 8 bits of a new state.
    for (char& byte : bytes) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        byte = static_cast<char>(state & 0xFF);
    }
    return bytes;
}

TEST(DecisionStore, RefusesAFileThatIsNotAStoreAndLeavesItAsItWas) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, because the functions in the table capture nothing
        // and get their path as an argument.
        void (*make)(const std::filesystem::path&);
    };
    const Case cases[] = {
        {"a text file",
         [](const std::filesystem::path& path) { writeFile(path, "Pair,Status\r\n1,open\r\n"); }},
        {"random bytes",
         [](const std::filesystem::path& path) { writeFile(path, randomBytes(8192)); }},
        {"an SQLite header on a damaged file",
         [](const std::filesystem::path& path) {
             // The length of 16 keeps the zero byte that belongs to the header, which the string
             // constructor would otherwise drop. With the 4080 random bytes the file is 4096 bytes
             // long.
             writeFile(path, std::string("SQLite format 3\0", 16) + randomBytes(4080));
         }},
        {"another program's database",
         [](const std::filesystem::path& path) {
             RawDatabase raw(path);
             raw.execute("CREATE TABLE payments (vendor TEXT, amount REAL)");
             raw.execute("INSERT INTO payments VALUES ('Acme', 12.5)");
         }},
        {"another program's database with a decisions table",
         [](const std::filesystem::path& path) {
             RawDatabase raw(path);
             // The table has the name that the store uses, and the version set next is one that a
             // store can have. Neither may be enough to take the file for a store.
             raw.execute("CREATE TABLE decisions (what TEXT)");
             raw.execute("PRAGMA user_version = 1");
         }},
        {"another program's empty database with its own version",
         [](const std::filesystem::path& path) {
             // There are no tables in this file, but its version is set, so it belongs to someone.
             // It differs from the file of zero bytes that a later test turns into a store.
             RawDatabase raw(path);
             raw.execute("PRAGMA user_version = 7");
         }},
        {"another program's database in write-ahead mode",
         [](const std::filesystem::path& path) {
             RawDatabase raw(path);
             // Opening a database in this mode can create or change files beside it, so this case
             // shows whether the refusal leaves the main file unchanged.
             raw.execute("PRAGMA journal_mode = WAL");
             raw.execute("CREATE TABLE t (x)");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreFolder folder;
        const auto path = folder / "decisions.sqlite";
        c.make(path);
        const std::string before = fileBytes(path);
        // Makes sure that the case wrote something. An empty file would be accepted as a new
        // store, and the comparison of bytes would prove little.
        ASSERT_FALSE(before.empty());
        EXPECT_EQ(inputErrorOf([&] { DecisionStore::open(path); }),
                  filled(kNotAStorePattern, path));
        EXPECT_EQ(fileBytes(path), before);
    }
}

TEST(DecisionStore, RefusesAFolderInPlaceOfTheFile) {
    StoreFolder folder;
    const auto path = folder / "decisions.sqlite";
    std::filesystem::create_directory(path);
    // A folder gets the same message as a foreign file, not the one about folders that cannot be
    // created.
    EXPECT_EQ(inputErrorOf([&] { DecisionStore::open(path); }), filled(kNotAStorePattern, path));
}

TEST(DecisionStore, AnEmptyFileBecomesAStore) {
    StoreFolder folder;
    const auto path = folder / "decisions.sqlite";
    // A file of zero bytes is an empty database to SQLite and holds nothing that could be lost, so
    // it is set up as a store and not refused.
    writeFile(path, "");
    DecisionStore store = DecisionStore::open(path);
    store.decide(kPairA, ReviewStatus::confirmed, "", std::nullopt);
    EXPECT_EQ(store.allDecisions().size(), 1u);
}

TEST(DecisionStore, SaysWhichFolderCannotBeCreated) {
    StoreFolder folder;
    writeFile(folder / "plain-file", "x");
    // A folder cannot be made inside a file, whoever runs the test.
    const auto path = folder / "plain-file" / "Tessaline" / "decisions.sqlite";
    // The message has to name the folder that was to hold the store, not the path of the store
    // file.
    EXPECT_EQ(inputErrorOf([&] { DecisionStore::open(path); }),
              filled(kStoreFolderPattern, path.parent_path()));
}

// --- Where the store lives, and its times -------------------------------------------------------

// Sets or unsets an environment variable for one scope.
class ScopedVariable {
  public:
    ScopedVariable(const char* name, const char* value) : name_(name) {
        // The old value is copied at once, because the pointer from getenv may no longer be valid
        // after the change below.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value != nullptr)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // Puts back what was there before. An empty old value is set again as empty, and a variable
    // that did not exist is removed.
    ~ScopedVariable() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    // A copy would restore the variable a second time, possibly over a value set since, so copying
    // is ruled out.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

  private:
    // Just the pointer is kept, so the name has to live as long as the object. The tests pass
    // string literals.
    const char* name_;
    // Has no value if the variable was not set, which is different from being set to an empty
    // text.
    std::optional<std::string> old_;
};

TEST(DefaultStorePath, FollowsTheXdgDataHomeOrElseHome) {
    struct Case {
        const char* dataHome;  // nullptr: unset
        const char* expected;
    };
    // A trailing slash makes no difference. An empty or relative value counts as not set, so the
    // path then comes from HOME.
    const Case cases[] = {
        {"/data/clerk", "/data/clerk/Tessaline/decisions.sqlite"},
        {"/data/clerk/", "/data/clerk/Tessaline/decisions.sqlite"},
        {nullptr, "/home/clerk/.local/share/Tessaline/decisions.sqlite"},
        {"", "/home/clerk/.local/share/Tessaline/decisions.sqlite"},
        {"relative/data", "/home/clerk/.local/share/Tessaline/decisions.sqlite"},
    };
    // Stays set for all cases, while the other variable is set and restored again in each pass of
    // the loop.
    const ScopedVariable home("HOME", "/home/clerk");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dataHome != nullptr ? c.dataHome : "(unset)");
        const ScopedVariable dataHome("XDG_DATA_HOME", c.dataHome);
        EXPECT_EQ(defaultStorePath().lexically_normal(), std::filesystem::path(c.expected));
    }
}

TEST(UtcTime, WritesTheStoresForm) {
    using namespace std::chrono;
    // A time point built without a value is the start of the system clock's epoch, so this also
    // checks that hours, minutes and seconds of zero are written with two digits.
    EXPECT_EQ(utcTimestamp(system_clock::time_point()), "1970-01-01T00:00:00Z");
    EXPECT_EQ(utcTimestamp(sys_days(2026y / 12 / 18) + 6h + 45min + 9s + 999ms),
              "2026-12-18T06:45:09Z");  // cut to the second, not rounded
    EXPECT_EQ(utcTimestamp(sys_days(2024y / 2 / 29) + 23h + 59min + 59s), "2024-02-29T23:59:59Z");
}

TEST(UtcTime, ReadsOnlyTheStoresForm) {
    struct Case {
        const char* text;
        bool valid;
    };
    // The fields are checked as a calendar and a clock: month 0 and 13, day 32, hour 24 and second
    // 60 are all refused. The form is just as strict, with a capital Z, no fraction and digits
    // only, so the plus sign in +026 is refused although many number readers would accept it.
    const Case cases[] = {
        {"2026-12-18T06:45:09Z", true},  {"2024-02-29T23:59:59Z", true},
        {"0001-01-01T00:00:00Z", true},  {"2025-02-29T00:00:00Z", false},  // not a leap year
        {"2026-13-01T00:00:00Z", false}, {"2026-00-10T00:00:00Z", false},
        {"2026-12-32T00:00:00Z", false}, {"2026-12-18T24:00:00Z", false},
        {"2026-12-18T06:60:00Z", false}, {"2026-12-18T06:45:60Z", false},
        {"2026-12-18 06:45:09Z", false}, {"2026-12-18T06:45:09", false},
        {"2026-12-18T06:45:09z", false}, {"2026-12-18T06:45:09.5Z", false},
        {"+026-12-18T06:45:09Z", false}, {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(isUtcTimeText(c.text), c.valid) << c.text;
}

}  // namespace
}  // namespace tessaline

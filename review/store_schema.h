// The layout of the review store, as the ordered steps that build it. A store records in
// PRAGMA user_version how many steps it has had, and opening it runs the steps it lacks, each in
// its own transaction with the new version, so a store of any earlier release is brought up to
// date with its decisions kept. A later release changes the layout only by appending a step;
// a released step is never edited, since stores out there have already run it.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace tessaline {

struct SchemaStep {
    std::string_view sql;  // one or more statements, run as one transaction
};

inline constexpr std::array<SchemaStep, 2> kSchemaSteps{{
    // 1. The history: one row a decision, in the words and forms of core/review_decisions.h.
    //    A pair is its id as 16 lower-case hexadecimal digits, as the exports, the command line
    //    and the CSV write it, rather than an INTEGER: SQLite's integers are signed, so half of
    //    the ids would read as negative numbers to anyone who opens the file with sqlite3. The
    //    time is ISO 8601 UTC text, which sorts as time does. Rows are never changed or removed
    //    (the triggers refuse it), so the history is the table and a pair's current decision is
    //    its last row.
    {R"sql(
        PRAGMA application_id = 1414745156;
        CREATE TABLE decisions (
            id INTEGER PRIMARY KEY AUTOINCREMENT,
            pair TEXT NOT NULL CHECK (length(pair) = 16 AND pair NOT GLOB '*[^0-9a-f]*'),
            status TEXT NOT NULL
                CHECK (status IN ('open', 'confirmed', 'dismissed', 'recovered')),
            note TEXT NOT NULL,
            recovered_cents INTEGER CHECK ((status = 'recovered') =
                                           (recovered_cents IS NOT NULL AND recovered_cents > 0)),
            user_name TEXT NOT NULL,
            time_utc TEXT NOT NULL CHECK (length(time_utc) = 20)
        ) STRICT;
        CREATE TRIGGER decisions_never_change BEFORE UPDATE ON decisions
        BEGIN
            SELECT RAISE(ABORT, 'review decisions are never changed');
        END;
        CREATE TRIGGER decisions_never_go BEFORE DELETE ON decisions
        BEGIN
            SELECT RAISE(ABORT, 'review decisions are never removed');
        END;
    )sql"},
    // 2. A pair's history, and the import's test of whether a decision is already there, read
    //    through an index rather than a scan of every decision.
    {R"sql(
        CREATE INDEX decisions_by_pair ON decisions (pair, time_utc);
    )sql"},
}};

// The version this build writes, and the newest it opens.
inline constexpr int kStoreVersion = static_cast<int>(kSchemaSteps.size());

// PRAGMA application_id of a store (the bytes "TSLD"): with it, a file is known to be ours even
// before its tables are read; a database without it and not empty is another program's.
inline constexpr std::int32_t kStoreApplicationId = 0x54534C44;

}  // namespace tessaline

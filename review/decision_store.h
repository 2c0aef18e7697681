// The review store: every decision clerks take on reported pairs, kept in one SQLite file as a
// history that only grows. The desktop application and the command line may use the same
// store at once; each waits its turn rather than fail. A decision is on disk when decide or
// record returns.
//
// Order: a history lists decisions by their time, then in the order they were recorded, so
// decisions imported from another machine fall into place among those taken here; a pair's
// current decision is the last of its history.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/review_decisions.h"

struct sqlite3;

namespace tessaline {

class DecisionStore {
  public:
    // Opens the store in the file at path, creating the file and its missing folders when it
    // does not exist; an empty file becomes a new store. A store of an older version of
    // Tessaline is brought up to date, keeping its decisions. Raises ReviewStoreError
    // (review/review_error.h) with
    //  - kStoreFolderPattern when a missing folder cannot be created;
    //  - kNotAStorePattern when the file is something else: a text file, any file that is not a
    //    database, another program's database;
    //  - kNewerStorePattern when a newer version of Tessaline wrote the store;
    //  - kReadOnlyStorePattern when the file, or its folder, cannot be written.
    // A file refused as not a store or as newer is left byte for byte as it was.
    static DecisionStore open(const std::filesystem::path& path);

    DecisionStore(DecisionStore&&) noexcept;
    DecisionStore& operator=(DecisionStore&&) noexcept;
    ~DecisionStore();

    const std::filesystem::path& path() const { return path_; }

    // Records a decision taken now by the operating-system user, and returns it as recorded.
    // recoveredCents: the money that came back, more than 0, for recovered; none for any other
    // status. Raises ReviewStoreError with kNeedsAmountText or kAmountOnlyRecoveredText when
    // that rule is broken, and with kReadOnlyStorePattern, kBusyStorePattern or
    // kStoreFailedPattern when the store cannot take it.
    Decision decide(PairId pair, ReviewStatus status, std::string note,
                    std::optional<std::int64_t> recoveredCents);

    // Records the decision as given, user and time included: a decision taken elsewhere. Its
    // time must be as utcTimestamp writes one (else kBadTimePattern); otherwise as decide.
    void record(const Decision& decision);

    // Records, in one transaction, each decision the store does not hold yet, and returns how
    // many it added. A decision is held when a row has the same pair, status, note, amount,
    // user and time; a decision given n times is held when there are n such rows, so merging a
    // store's own history into a copy of it adds nothing. All or nothing: when one decision is
    // refused (as record refuses it), none is recorded.
    std::size_t merge(std::span<const Decision> decisions);

    // The current decision of every pair that has one.
    CurrentDecisions current() const;
    // The decisions on one pair, oldest first; empty when it has none.
    std::vector<Decision> history(PairId pair) const;
    // Every decision, oldest first.
    std::vector<Decision> allDecisions() const;

  private:
    struct CloseConnection {
        void operator()(sqlite3* connection) const;
    };
    DecisionStore(std::unique_ptr<sqlite3, CloseConnection> connection, std::filesystem::path path);

    std::unique_ptr<sqlite3, CloseConnection> connection_;
    std::filesystem::path path_;
};

// Where the store lives unless the user names another file: on Linux
// $XDG_DATA_HOME/Tessaline/decisions.sqlite, with $HOME/.local/share in place of an unset or
// relative XDG_DATA_HOME; on Windows %LOCALAPPDATA%\Tessaline\decisions.sqlite.
std::filesystem::path defaultStorePath();

// True for exactly the form the store writes times in (utcTimestamp, core/run_details.h), with a
// real date and a time of day before 24:00:00.
bool isUtcTimeText(std::string_view text);

// Raises ReviewStoreError unless the amount suits the status: more than 0 for recovered
// (kNeedsAmountText), none for the others (kAmountOnlyRecoveredText).
void checkRecoveredAmount(ReviewStatus status, std::optional<std::int64_t> recoveredCents);

}  // namespace tessaline

#include "review/decision_store.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <system_error>
#include <tuple>
#include <utility>
#include <vector>

#include "core/run_details.h"

#ifdef _WIN32
#include <windows.h>
// windows.h first: these rely on its types.
#include <lmcons.h>
#include <shlobj.h>
#else
#include <pwd.h>
#include <unistd.h>
#endif

#include "review/review_error.h"
#include "review/review_texts.h"
#include "review/store_schema.h"

namespace tessaline {
namespace {

// How long a connection waits for another, in this process or another, to finish its write
// before giving up with kBusyStorePattern. The desktop application and the command line may
// write the same store at once; a write takes milliseconds, an import of a whole history well
// under a second, so 10 s is only ever used up by a program stuck in the middle of one.
constexpr int kBusyTimeoutMilliseconds = 10'000;

std::string utf8Text(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// The one way a failure reported by SQLite becomes the user's message.
[[noreturn]] void throwStoreFailure(sqlite3* connection, const std::filesystem::path& path,
                                    int code) {
    const std::string shown = utf8Text(path);
    switch (code & 0xFF) {  // the primary code of an extended one
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:  // no file in a folder that cannot be written, or no -wal beside it
        case SQLITE_PERM:
            throw ReviewStoreError(kReadOnlyStorePattern, {{"path", shown}});
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            throw ReviewStoreError(kBusyStorePattern, {{"path", shown}});
        default: {
            const std::string reason =
                connection != nullptr ? sqlite3_errmsg(connection) : sqlite3_errstr(code);
            throw ReviewStoreError(kStoreFailedPattern, {{"path", shown}, {"reason", reason}});
        }
    }
}

void execute(sqlite3* connection, const std::filesystem::path& path, const char* sql) {
    const int code = sqlite3_exec(connection, sql, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) throwStoreFailure(connection, path, code);
}

// The first column of the first row of a query of our own, or the SQLite code of its failure.
int readInteger(sqlite3* connection, const char* sql, std::int64_t& value) {
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(connection, sql, -1, &statement, nullptr);
    if (code == SQLITE_OK) {
        code = sqlite3_step(statement);
        if (code == SQLITE_ROW) {
            value = sqlite3_column_int64(statement, 0);
            code = SQLITE_OK;
        }
    }
    sqlite3_finalize(statement);
    return code;
}

// A prepared statement; every value goes in as a bound parameter, never as SQL text.
class Statement {
  public:
    Statement(sqlite3* connection, const std::filesystem::path& path, std::string_view sql)
        : connection_(connection), path_(path) {
        const int code = sqlite3_prepare_v2(connection, sql.data(), static_cast<int>(sql.size()),
                                            &statement_, nullptr);
        if (code != SQLITE_OK) fail(code);
    }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Parameters count from 1.
    void bind(int parameter, std::string_view text) {
        // An empty view may have no data, and a null pointer would bind NULL, not "".
        check(sqlite3_bind_text(statement_, parameter, text.empty() ? "" : text.data(),
                                static_cast<int>(text.size()), SQLITE_TRANSIENT));
    }
    void bind(int parameter, std::optional<std::int64_t> value) {
        check(value ? sqlite3_bind_int64(statement_, parameter, *value)
                    : sqlite3_bind_null(statement_, parameter));
    }
    // The pair, status, note, amount, user and time, as parameters 1 to 6.
    void bindDecision(const Decision& decision) {
        bind(1, pairIdText(decision.pair));
        bind(2, reviewStatusName(decision.status));
        bind(3, decision.note);
        bind(4, decision.recoveredCents);
        bind(5, decision.user);
        bind(6, decision.timeUtc);
    }

    // True when it stands on a row; false when it is done, and then ready to run again.
    bool step() {
        const int code = sqlite3_step(statement_);
        if (code == SQLITE_ROW) return true;
        sqlite3_reset(statement_);
        if (code != SQLITE_DONE) fail(code);
        return false;
    }

    // Makes a statement left on a row ready to run again.
    void reset() { sqlite3_reset(statement_); }

    // Columns count from 0.
    std::string_view text(int column) const {
        const auto* bytes = sqlite3_column_text(statement_, column);
        const int size = sqlite3_column_bytes(statement_, column);
        return bytes == nullptr ? std::string_view()
                                : std::string_view(reinterpret_cast<const char*>(bytes),
                                                   static_cast<std::size_t>(size));
    }
    std::optional<std::int64_t> optionalInteger(int column) const {
        if (sqlite3_column_type(statement_, column) == SQLITE_NULL) return std::nullopt;
        return sqlite3_column_int64(statement_, column);
    }

    // The decision of a row read with kDecisionColumns.
    Decision decision() const {
        const auto pair = parsePairId(text(0));
        const auto status = parseReviewStatus(text(1));
        // The table's checks keep such rows out; only a damaged file could hold one.
        if (!pair || !status)
            throw ReviewStoreError(
                kStoreFailedPattern,
                {{"path", utf8Text(path_)}, {"reason", "a decision in it is damaged"}});
        return Decision{*pair,
                        *status,
                        std::string(text(2)),
                        optionalInteger(3),
                        std::string(text(4)),
                        std::string(text(5))};
    }

  private:
    void check(int code) const {
        if (code != SQLITE_OK) fail(code);
    }
    [[noreturn]] void fail(int code) const { throwStoreFailure(connection_, path_, code); }

    sqlite3* connection_;
    const std::filesystem::path& path_;
    sqlite3_stmt* statement_ = nullptr;
};

constexpr std::string_view kDecisionColumns =
    "SELECT pair, status, note, recovered_cents, user_name, time_utc FROM decisions ";
// Oldest first, as decision_store.h defines it; ids grow in the order rows are recorded.
constexpr std::string_view kHistoryOrder = " ORDER BY time_utc, id";

std::vector<Decision> readDecisions(Statement& query) {
    std::vector<Decision> decisions;
    while (query.step()) decisions.push_back(query.decision());
    return decisions;
}

// BEGIN IMMEDIATE takes the write lock at once, waiting through the busy timeout when another
// connection holds it; a transaction that began by reading and then wrote could instead fail
// at once, when another connection wrote in between.
class WriteTransaction {
  public:
    WriteTransaction(sqlite3* connection, const std::filesystem::path& path)
        : connection_(connection), path_(path) {
        execute(connection_, path_, "BEGIN IMMEDIATE");
    }
    ~WriteTransaction() {
        if (!committed_) sqlite3_exec(connection_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    WriteTransaction(const WriteTransaction&) = delete;
    WriteTransaction& operator=(const WriteTransaction&) = delete;

    void commit() {
        execute(connection_, path_, "COMMIT");
        committed_ = true;
    }

  private:
    sqlite3* connection_;
    const std::filesystem::path& path_;
    bool committed_ = false;
};

enum class FileKind {
    empty,  // a new store: no file before, or an empty one, or an empty database
    store,  // ours, at a version this build opens
    newer,  // ours, from a newer version of Tessaline
    somethingElse,
};

struct Examined {
    FileKind kind = FileKind::somethingElse;
    std::int64_t version = 0;
};

// Reads, without writing anything, what the file is. The three values come from one read
// transaction, so another process creating the store at the same time is seen before or after,
// never half done.
Examined examine(sqlite3* connection, const std::filesystem::path& path) {
    std::int64_t application = 0;
    std::int64_t version = 0;
    std::int64_t objects = 0;
    execute(connection, path, "BEGIN");
    int code = readInteger(connection, "PRAGMA application_id", application);
    if (code == SQLITE_OK) code = readInteger(connection, "PRAGMA user_version", version);
    if (code == SQLITE_OK)
        code = readInteger(connection, "SELECT count(*) FROM sqlite_schema", objects);
    sqlite3_exec(connection, "ROLLBACK", nullptr, nullptr, nullptr);

    switch (code & 0xFF) {
        case SQLITE_OK:
            break;
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            return {FileKind::somethingElse, 0};
        default:
            throwStoreFailure(connection, path, code);
    }
    if (application == kStoreApplicationId)
        return {version > kStoreVersion ? FileKind::newer : FileKind::store, version};
    if (application == 0 && version == 0 && objects == 0) return {FileKind::empty, 0};
    return {FileKind::somethingElse, 0};
}

// Runs the schema steps the store lacks, each in its own transaction with the version it gives.
// The version is read again under the write lock, so two programs opening an old store at once
// run each step once between them.
void bringUpToDate(sqlite3* connection, const std::filesystem::path& path) {
    for (;;) {
        WriteTransaction transaction(connection, path);
        std::int64_t version = 0;
        const int code = readInteger(connection, "PRAGMA user_version", version);
        if (code != SQLITE_OK) throwStoreFailure(connection, path, code);
        if (version > kStoreVersion)
            throw ReviewStoreError(kNewerStorePattern, {{"path", utf8Text(path)}});
        if (version == kStoreVersion) return;
        const SchemaStep& step = kSchemaSteps[static_cast<std::size_t>(version)];
        execute(connection, path, std::string(step.sql).c_str());
        // A number of ours: PRAGMA takes no bound parameter.
        execute(connection, path, ("PRAGMA user_version = " + std::to_string(version + 1)).c_str());
        transaction.commit();
    }
}

void createFolder(const std::filesystem::path& folder) {
    if (folder.empty()) return;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // create_directories also fails when the folder exists as a link to one, so ask again.
    if (error && !std::filesystem::is_directory(folder))
        throw ReviewStoreError(kStoreFolderPattern, {{"path", utf8Text(folder)}});
}

std::string operatingSystemUser() {
#ifdef _WIN32
    wchar_t name[UNLEN + 1];
    DWORD size = UNLEN + 1;  // in characters, the terminating zero included
    if (GetUserNameW(name, &size) && size > 1)
        return utf8Text(std::filesystem::path(std::wstring(name, size - 1)));
    return "unknown";
#else
    passwd entry{};
    passwd* found = nullptr;
    std::vector<char> buffer(16 * 1024);
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
        found != nullptr && found->pw_name != nullptr && found->pw_name[0] != '\0')
        return found->pw_name;
    if (const char* user = std::getenv("USER"); user != nullptr && user[0] != '\0') return user;
    return "uid " + std::to_string(geteuid());
#endif
}

void checkRecordable(const Decision& decision) {
    checkRecoveredAmount(decision.status, decision.recoveredCents);
    if (!isUtcTimeText(decision.timeUtc))
        throw ReviewStoreError(kBadTimePattern, {{"value", decision.timeUtc}});
}

constexpr std::string_view kInsertDecision =
    "INSERT INTO decisions (pair, status, note, recovered_cents, user_name, time_utc) "
    "VALUES (?1, ?2, ?3, ?4, ?5, ?6)";

// Orders decisions by every field, to count equal ones.
struct ByEveryField {
    bool operator()(const Decision& a, const Decision& b) const {
        return std::tie(a.pair, a.timeUtc, a.status, a.note, a.recoveredCents, a.user) <
               std::tie(b.pair, b.timeUtc, b.status, b.note, b.recoveredCents, b.user);
    }
};

}  // namespace

void DecisionStore::CloseConnection::operator()(sqlite3* connection) const {
    sqlite3_close_v2(connection);
}

DecisionStore::DecisionStore(std::unique_ptr<sqlite3, CloseConnection> connection,
                             std::filesystem::path path)
    : connection_(std::move(connection)), path_(std::move(path)) {}

DecisionStore::DecisionStore(DecisionStore&&) noexcept = default;
DecisionStore& DecisionStore::operator=(DecisionStore&&) noexcept = default;
DecisionStore::~DecisionStore() = default;

DecisionStore DecisionStore::open(const std::filesystem::path& path) {
    std::error_code error;
    if (std::filesystem::exists(path, error) && !std::filesystem::is_regular_file(path, error))
        throw ReviewStoreError(kNotAStorePattern, {{"path", utf8Text(path)}});
    createFolder(path.parent_path());

    sqlite3* opened = nullptr;
    const int code = sqlite3_open_v2(utf8Text(path).c_str(), &opened,
                                     SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // A connection comes back even when opening fails, and must be closed.
    std::unique_ptr<sqlite3, CloseConnection> connection(opened);
    if (code != SQLITE_OK) throwStoreFailure(connection.get(), path, code);
    sqlite3_busy_timeout(opened, kBusyTimeoutMilliseconds);

    // Nothing is written before the file is known to be ours, at a version this build reads.
    // (Any statement but BEGIN reads the file first, so this comes before all others.)
    const Examined examined = examine(opened, path);
    if (examined.kind == FileKind::somethingElse)
        throw ReviewStoreError(kNotAStorePattern, {{"path", utf8Text(path)}});
    if (examined.kind == FileKind::newer)
        throw ReviewStoreError(kNewerStorePattern, {{"path", utf8Text(path)}});
    // SQLite opens a file it may not write read-only rather than fail.
    if (sqlite3_db_readonly(opened, "main") == 1)
        throw ReviewStoreError(kReadOnlyStorePattern, {{"path", utf8Text(path)}});

    // Each commit reaches the disk before it returns (per connection, so set at every open).
    execute(opened, path, "PRAGMA synchronous = FULL");
    // Write-ahead logging lets readers go on while one program writes. The mode stays with
    // the file; where the file system cannot share memory between programs SQLite keeps its
    // rollback journal, which is as durable and only waits more.
    execute(opened, path, "PRAGMA journal_mode = WAL");
    if (examined.version < kStoreVersion) bringUpToDate(opened, path);
    return DecisionStore(std::move(connection), path);
}

Decision DecisionStore::decide(PairId pair, ReviewStatus status, std::string note,
                               std::optional<std::int64_t> recoveredCents) {
    checkRecoveredAmount(status, recoveredCents);
    Decision decision{pair,
                      status,
                      std::move(note),
                      recoveredCents,
                      operatingSystemUser(),
                      utcTimestamp(std::chrono::system_clock::now())};
    record(decision);
    return decision;
}

void DecisionStore::record(const Decision& decision) {
    checkRecordable(decision);
    Statement insert(connection_.get(), path_, kInsertDecision);
    insert.bindDecision(decision);
    insert.step();
}

std::size_t DecisionStore::merge(std::span<const Decision> decisions) {
    for (const Decision& decision : decisions) checkRecordable(decision);

    WriteTransaction transaction(connection_.get(), path_);
    Statement count(connection_.get(), path_,
                    "SELECT count(*) FROM decisions WHERE pair = ?1 AND status = ?2 AND "
                    "note = ?3 AND recovered_cents IS ?4 AND user_name = ?5 AND time_utc = ?6");
    Statement insert(connection_.get(), path_, kInsertDecision);
    // For each distinct decision: how many rows held it before, and how often it came so far.
    std::map<Decision, std::pair<std::int64_t, std::int64_t>, ByEveryField> seen;
    std::size_t added = 0;
    for (const Decision& decision : decisions) {
        auto [place, first] = seen.try_emplace(decision);
        auto& [held, given] = place->second;
        if (first) {
            count.bindDecision(decision);
            count.step();
            held = count.optionalInteger(0).value_or(0);
            count.reset();
        }
        if (++given <= held) continue;
        insert.bindDecision(decision);
        insert.step();
        ++added;
    }
    transaction.commit();
    return added;
}

CurrentDecisions DecisionStore::current() const {
    Statement query(connection_.get(), path_,
                    std::string(kDecisionColumns) + std::string(kHistoryOrder));
    CurrentDecisions current;
    while (query.step()) {
        Decision decision = query.decision();
        const PairId pair = decision.pair;
        current.insert_or_assign(pair, std::move(decision));
    }
    return current;
}

std::vector<Decision> DecisionStore::history(PairId pair) const {
    Statement query(connection_.get(), path_,
                    std::string(kDecisionColumns) + "WHERE pair = ?1" + std::string(kHistoryOrder));
    query.bind(1, pairIdText(pair));
    return readDecisions(query);
}

std::vector<Decision> DecisionStore::allDecisions() const {
    Statement query(connection_.get(), path_,
                    std::string(kDecisionColumns) + std::string(kHistoryOrder));
    return readDecisions(query);
}

std::filesystem::path defaultStorePath() {
    const std::filesystem::path inFolder = std::filesystem::path("Tessaline") / "decisions.sqlite";
#ifdef _WIN32
    std::filesystem::path localData;
    PWSTR known = nullptr;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_LocalAppData, KF_FLAG_DEFAULT, nullptr, &known)))
        localData = known;
    CoTaskMemFree(known);
    if (localData.empty())
        if (const wchar_t* variable = _wgetenv(L"LOCALAPPDATA"); variable && variable[0] != L'\0')
            localData = variable;
    return localData / inFolder;
#else
    // The XDG base directories: a relative value is to be ignored as invalid.
    if (const char* dataHome = std::getenv("XDG_DATA_HOME");
        dataHome != nullptr && std::filesystem::path(dataHome).is_absolute())
        return std::filesystem::path(dataHome) / inFolder;
    std::filesystem::path home;
    if (const char* variable = std::getenv("HOME"); variable != nullptr && variable[0] != '\0') {
        home = variable;
    } else {
        passwd entry{};
        passwd* found = nullptr;
        std::vector<char> buffer(16 * 1024);
        if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
            found != nullptr && found->pw_dir != nullptr)
            home = found->pw_dir;
    }
    return home / ".local" / "share" / inFolder;
#endif
}

bool isUtcTimeText(std::string_view text) {
    static constexpr std::string_view kForm = "0000-00-00T00:00:00Z";  // 0: any digit
    if (text.size() != kForm.size()) return false;
    for (std::size_t i = 0; i < kForm.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (kForm[i] == '0' ? !digit : text[i] != kForm[i]) return false;
    }
    const auto number = [text](std::size_t at, std::size_t digits) {
        unsigned value = 0;
        for (std::size_t i = at; i < at + digits; ++i) value = value * 10 + unsigned(text[i] - '0');
        return value;
    };
    const std::chrono::year_month_day date(std::chrono::year(int(number(0, 4))),
                                           std::chrono::month(number(5, 2)),
                                           std::chrono::day(number(8, 2)));
    return date.ok() && number(11, 2) < 24 && number(14, 2) < 60 && number(17, 2) < 60;
}

void checkRecoveredAmount(ReviewStatus status, std::optional<std::int64_t> recoveredCents) {
    if (status == ReviewStatus::recovered && (!recoveredCents || *recoveredCents <= 0))
        throw ReviewStoreError(kNeedsAmountText);
    if (status != ReviewStatus::recovered && recoveredCents)
        throw ReviewStoreError(kAmountOnlyRecoveredText);
}

}  // namespace tessaline

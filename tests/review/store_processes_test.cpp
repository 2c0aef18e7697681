// The store shared between programs: killed writers, two writers at once, and files the user
// running Tessaline may not change. Each case forks; a child reports through a pipe and its exit
// status, never through GoogleTest, and leaves with _exit.
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "review/decision_store.h"
#include "review/review_error.h"
#include "review/review_texts.h"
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

struct Pipe {
    Pipe() {
        if (pipe(ends) != 0) throw std::runtime_error("pipe");
    }
    ~Pipe() {
        closeRead();
        closeWrite();
    }
    void closeRead() {
        if (ends[0] >= 0) close(ends[0]);
        ends[0] = -1;
    }
    void closeWrite() {
        if (ends[1] >= 0) close(ends[1]);
        ends[1] = -1;
    }
    int read() const { return ends[0]; }
    int write() const { return ends[1]; }

    int ends[2] = {-1, -1};
};

bool writeAll(int fd, const void* data, std::size_t size) {
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t written = ::write(fd, bytes, size);
        if (written <= 0) return false;
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// Everything the other end writes until it closes.
std::string readToEnd(int fd) {
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(got));
    return text;
}

// The exit status of the child, or -1 when a signal ended it.
int exitStatusOf(pid_t child) {
    int status = 0;
    if (waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// --- A decision acknowledged is on disk -------------------------------------------------------

TEST(StoreProcesses, EveryAcknowledgedDecisionOutlivesAKilledWriter) {
    StoreFolder folder;
    const auto path = folder / "decisions.sqlite";
    Pipe acknowledged;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        acknowledged.closeRead();
        try {
            DecisionStore store = DecisionStore::open(path);
            for (PairId pair = 1;; ++pair) {
                store.decide(pair, ReviewStatus::confirmed, "note " + std::to_string(pair),
                             std::nullopt);
                if (!writeAll(acknowledged.write(), &pair, sizeof pair)) _exit(2);
            }
        } catch (...) {
            _exit(1);
        }
    }
    acknowledged.closeWrite();

    // Kill it mid-stream once it has acknowledged some, then take the ones it wrote since.
    constexpr std::size_t kBeforeTheKill = 40;
    std::vector<PairId> pairs;
    std::string pending;
    char buffer[256];
    while (pairs.size() < kBeforeTheKill) {
        const ssize_t got = ::read(acknowledged.read(), buffer, sizeof buffer);
        ASSERT_GT(got, 0) << "the writer stopped before it was killed";
        pending.append(buffer, static_cast<std::size_t>(got));
        for (; pending.size() >= sizeof(PairId); pending.erase(0, sizeof(PairId))) {
            PairId pair = 0;
            std::memcpy(&pair, pending.data(), sizeof pair);
            pairs.push_back(pair);
        }
    }
    kill(child, SIGKILL);
    EXPECT_EQ(exitStatusOf(child), -1);
    pending += readToEnd(acknowledged.read());
    for (; pending.size() >= sizeof(PairId); pending.erase(0, sizeof(PairId))) {
        PairId pair = 0;
        std::memcpy(&pair, pending.data(), sizeof pair);
        pairs.push_back(pair);
    }

    {
        RawDatabase raw(path);
        EXPECT_EQ(raw.text("PRAGMA integrity_check"), "ok");
    }
    const CurrentDecisions current = DecisionStore::open(path).current();
    for (const PairId pair : pairs) {
        const auto found = current.find(pair);
        ASSERT_NE(found, current.end()) << "acknowledged but lost: " << pair;
        EXPECT_EQ(found->second.note, "note " + std::to_string(pair));
    }
    // At most the one being acknowledged when the kill came is there without acknowledgement.
    EXPECT_LE(current.size(), pairs.size() + 1);
}

// --- Two writers at once ----------------------------------------------------------------------

TEST(StoreProcesses, TwoProgramsWritingAtOnceBothSucceed) {
    constexpr PairId kDecisionsEach = 300;
    StoreFolder folder;
    const auto path = folder / "decisions.sqlite";  // not there yet: both create it at once
    Pipe start;
    Pipe messages;
    std::vector<pid_t> children;
    for (PairId writer = 1; writer <= 2; ++writer) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            start.closeWrite();
            messages.closeRead();
            char go = 0;
            if (::read(start.read(), &go, 1) != 0) _exit(2);  // waits for the start's end
            try {
                DecisionStore store = DecisionStore::open(path);
                for (PairId i = 0; i < kDecisionsEach; ++i) {
                    const PairId pair = (writer << 32) | i;
                    if (i % 3 == 0)
                        store.decide(pair, ReviewStatus::recovered, "", std::int64_t(i + 1));
                    else
                        store.decide(pair, ReviewStatus::dismissed, "", std::nullopt);
                    if (i % 50 == 0) store.current();  // readers among the writes
                }
            } catch (const std::exception& error) {
                const std::string text = error.what();
                writeAll(messages.write(), text.data(), text.size());
                _exit(1);
            }
            _exit(0);
        }
        children.push_back(child);
    }
    start.closeWrite();  // both start now
    messages.closeWrite();
    for (const pid_t child : children) EXPECT_EQ(exitStatusOf(child), 0);
    EXPECT_EQ(readToEnd(messages.read()), "");

    const DecisionStore store = DecisionStore::open(path);
    const CurrentDecisions current = store.current();
    EXPECT_EQ(store.allDecisions().size(), 2 * kDecisionsEach);
    for (PairId writer = 1; writer <= 2; ++writer)
        for (PairId i = 0; i < kDecisionsEach; ++i)
            EXPECT_TRUE(current.contains((writer << 32) | i)) << writer << " " << i;
}

// --- Files that cannot be written -------------------------------------------------------------

// Runs action in a child process as a user who may not write what the test protected: the test's
// own user, or, when the tests run as root (whom permissions do not stop), the user nobody.
// Returns the message of the InputError it raised, "(no error)", or "(skipped)" when root could
// not become nobody.
std::string errorAsUnprivilegedUser(const std::function<void()>& action) {
    Pipe messages;
    const pid_t child = fork();
    if (child < 0) return "(fork failed)";
    if (child == 0) {
        messages.closeRead();
        if (geteuid() == 0) {
            const passwd* nobody = getpwnam("nobody");
            if (nobody == nullptr || setgroups(0, nullptr) != 0 || setgid(nobody->pw_gid) != 0 ||
                setuid(nobody->pw_uid) != 0)
                _exit(77);
        }
        const std::string text = inputErrorOf(action);
        writeAll(messages.write(), text.data(), text.size());
        _exit(0);
    }
    messages.closeWrite();
    const std::string text = readToEnd(messages.read());
    const int status = exitStatusOf(child);
    if (status == 77) return "(skipped)";
    return status == 0 ? text : "(child failed)";
}

void setMode(const std::filesystem::path& path, mode_t mode) {
    if (chmod(path.c_str(), mode) != 0) throw std::runtime_error("chmod " + path.string());
}

TEST(StoreProcesses, AStoreThatCannotBeWrittenIsRefusedAndKept) {
    struct Case {
        const char* name;
        mode_t folderMode;
        mode_t fileMode;  // 0: no file
        const char* storeName;
        std::string_view pattern;
    };
    const Case cases[] = {
        {"a read-only file", 0777, 0444, "decisions.sqlite", kReadOnlyStorePattern},
        // Write-ahead logging needs files beside the store.
        {"a writable file in a read-only folder", 0555, 0666, "decisions.sqlite",
         kReadOnlyStorePattern},
        {"no file, in a read-only folder", 0555, 0, "decisions.sqlite", kReadOnlyStorePattern},
        {"no folder, in a read-only folder", 0555, 0, "Tessaline/decisions.sqlite",
         kStoreFolderPattern},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreFolder folder;
        const auto path = folder / c.storeName;
        std::vector<Decision> before;
        if (c.fileMode != 0) {
            DecisionStore store = DecisionStore::open(path);
            store.decide(1, ReviewStatus::confirmed, "kept", std::nullopt);
            before = store.allDecisions();
        }
        const std::string bytes = c.fileMode != 0 ? fileBytes(path) : "";
        if (c.fileMode != 0) setMode(path, c.fileMode);
        setMode(folder.path(), c.folderMode);

        const std::string message =
            errorAsUnprivilegedUser([&] { DecisionStore::open(path).current(); });
        if (message == "(skipped)")
            GTEST_SKIP() << "running as root, and cannot become the user nobody, whom the "
                            "permissions would stop";
        const auto named = c.pattern == kStoreFolderPattern ? path.parent_path() : path;
        EXPECT_EQ(message, fillTemplate(c.pattern, {{"path", named.string()}}).text);

        setMode(folder.path(), 0700);
        if (c.fileMode != 0) {
            EXPECT_EQ(fileBytes(path), bytes);
            setMode(path, 0600);
            EXPECT_EQ(DecisionStore::open(path).allDecisions(), before);
        } else {
            EXPECT_FALSE(std::filesystem::exists(path));
        }
    }
}

}  // namespace
}  // namespace tessaline

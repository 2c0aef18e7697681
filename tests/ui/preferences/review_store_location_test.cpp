/*
 * Checks which decision store reviewStoreAtStart picks from two environment variables, one naming
 * a file and one turning on test mode. A named file wins in either mode; without one the result is
 * the default path, or no store at all in test mode. Each case sets both variables through
 * ScopedVariable, which puts the earlier values back.
 */
#include "ui/preferences/review_store_location.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>
#include <optional>
#include <string>

#include "review/decision_store.h"
#include "session/make_task_runner.h"

namespace tessaline {
namespace {

// Sets an environment variable (or unsets it, for none) until the end of the scope.
class ScopedVariable {
  public:
    // The earlier value is saved before the new one is set. No saved value means the variable was
    // not set at all, so the destructor unsets it again instead of leaving it empty.
    ScopedVariable(const char* name, const std::optional<QByteArray>& value)
        : name_(name),
          saved_(qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name))
                                                 : std::nullopt) {
        set(value);
    }
    ~ScopedVariable() { set(saved_); }
    // A copy would restore the variable a second time, possibly after a later scope had changed
    // it.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

  private:
    void set(const std::optional<QByteArray>& value) {
        if (value)
            qputenv(name_, *value);
        else
            qunsetenv(name_);
    }

    // Only the pointer is kept and the destructor still uses it, so the name must outlive this
    // object.
    const char* name_;
    std::optional<QByteArray> saved_;
};

// Tests and screenshots run in test mode: there, only a store named on purpose is opened, and
// never the user's own.
TEST(ReviewStoreAtStart, TheNamedFileElseTheUsersOwnButNoneInTestMode) {
    const std::string testMode(kTestModeVariable);
    struct Case {
        const char* name;
        std::optional<QByteArray> named;
        bool testMode;
        std::optional<std::filesystem::path> opened;
    };
    const Case cases[] = {
        {"named", QByteArray("/srv/review/shared é.sqlite"), false,
         std::filesystem::path("/srv/review/shared é.sqlite")},
        {"named in test mode", QByteArray("/tmp/t/decisions.sqlite"), true,
         std::filesystem::path("/tmp/t/decisions.sqlite")},
        {"none named", std::nullopt, false, defaultStorePath()},
        {"none named in test mode", std::nullopt, true, std::nullopt},
        {"named empty in test mode", QByteArray(), true, std::nullopt},
        {"named empty", QByteArray(), false, defaultStorePath()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScopedVariable store(kReviewStoreVariable, c.named);
        const ScopedVariable mode(testMode.c_str(),
                                  c.testMode ? std::optional(QByteArray("1")) : std::nullopt);
        EXPECT_EQ(reviewStoreAtStart(), c.opened);
    }
}

}  // namespace
}  // namespace tessaline

/*
 * Checks that preference options outlive one controller. Building a RememberedOptions puts the
 * stored choices into its AppController, and later changes of a preference go back to the store.
 * Most tests use MemoryStore, which counts writes and can fail on request; one goes through the
 * real SettingsStore in a temporary folder. In each test the store and controller are declared
 * before the RememberedOptions that takes them, so they are destroyed after it.
 */
#include "ui/preferences/remembered_options.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>
#include <map>
#include <memory>
#include <optional>

#include "qt_printers.h"
#include "session/inline_task_runner.h"
#include "ui/languages/settings_store.h"

namespace tessaline {
namespace {

const QString kChecksKey = QStringLiteral("option.checks");

// A store in memory that can be made to fail, and counts its writes.
class MemoryStore final : public KeyValueStore {
  public:
    std::optional<QString> read(const QString& key) override {
        // Thrown before the lookup, so a stored value stays out of reach: the unreadable case
        // holds "thorough" and still expects "standard".
        if (failReads) throw StoreError("unreadable");
        const auto found = values.find(key);
        return found == values.end() ? std::nullopt : std::optional<QString>(found->second);
    }
    void write(const QString& key, const QString& value) override {
        // Counted before the failure check, so a refused write still counts as an attempt but
        // leaves values unchanged.
        ++writes;
        if (failWrites) throw StoreError("read-only");
        values[key] = value;
    }

    std::map<QString, QString> values;
    bool failReads = false;
    bool failWrites = false;
    int writes = 0;
};

TEST(RememberedOptions, TheControllerStartsWithTheRememberedChoiceOnly) {
    struct Case {
        const char* name;
        std::optional<QString> stored;
        bool unreadable;
        const char* checks;
    };
    const Case cases[] = {
        {"nothing remembered", std::nullopt, false, "standard"},
        {"thorough remembered", QStringLiteral("thorough"), false, "thorough"},
        {"standard remembered", QStringLiteral("standard"), false, "standard"},
        {"a value that is no choice", QStringLiteral("Thorough"), false, "standard"},
        {"an unreadable store", QStringLiteral("thorough"), true, "standard"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryStore store;
        // Filled directly rather than through write, so that the counter is still zero for the
        // check that starting writes nothing.
        if (c.stored) store.values[kChecksKey] = *c.stored;
        store.failReads = c.unreadable;
        InlineTaskRunner runner;
        AppController controller(runner);
        RememberedOptions remembered(controller, &store);
        EXPECT_EQ(controller.options().at("checks"), c.checks);
        EXPECT_EQ(store.writes, 0) << "starting writes nothing";
    }
}

TEST(RememberedOptions, RemembersEachChangeOfAPreferenceAndNothingElse) {
    MemoryStore store;
    InlineTaskRunner runner;
    AppController controller(runner);
    RememberedOptions remembered(controller, &store);

    // "days" is an option but not a remembered preference, so neither changing it nor loading the
    // sample may reach the store.
    controller.setOption("days", "5");
    controller.loadSample();
    EXPECT_EQ(store.writes, 0);

    controller.setOption("checks", "thorough");
    // Starting over must not write the choice again or reset it in the store: the count below
    // stays at 1, from the change to "thorough" alone.
    controller.startOver();
    controller.setOption("days", "7");
    // Compares the whole map, so a stray entry for "days" would fail as well as a wrong value for
    // the checks.
    EXPECT_EQ(store.values, (std::map<QString, QString>{{kChecksKey, "thorough"}}));
    EXPECT_EQ(store.writes, 1);

    // Going back to the default is stored as a value of its own, not by removing the key.
    controller.setOption("checks", "standard");
    EXPECT_EQ(store.values.at(kChecksKey), QStringLiteral("standard"));
    EXPECT_EQ(store.writes, 2);
}

TEST(RememberedOptions, WithoutAWritableStoreTheChoiceHoldsForTheRun) {
    MemoryStore store;
    store.failWrites = true;
    InlineTaskRunner runner;
    AppController controller(runner);
    RememberedOptions failing(controller, &store);
    AppController other(runner);
    // A null store is allowed: the options then work without being remembered.
    RememberedOptions none(other, nullptr);

    // The StoreError from the failing write must not escape setOption, or the test would end here.
    controller.setOption("checks", "thorough");
    other.setOption("checks", "thorough");

    EXPECT_EQ(controller.options().at("checks"), "thorough");
    EXPECT_EQ(other.options().at("checks"), "thorough");
    EXPECT_TRUE(store.values.empty());
}

// From one run of the application to the next, through the user's settings.
TEST(RememberedOptions, TheNextRunStartsWithTheSwitchAsItWasLeft) {
    const QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home.path());
    InlineTaskRunner runner;
    {
        // This scope is the first run. Its store and controller are gone before the second run
        // begins, so the choice can reach the new controller only through the settings in the
        // temporary folder.
        SettingsStore store;
        AppController controller(runner);
        RememberedOptions remembered(controller, &store);
        controller.setOption("checks", "thorough");
    }
    SettingsStore store;
    AppController controller(runner);
    RememberedOptions remembered(controller, &store);
    EXPECT_EQ(controller.options().at("checks"), "thorough");
    EXPECT_EQ(store.read(kChecksKey), QStringLiteral("thorough"));
}

// "Include run details" is a preference too: kept from one run to the next, and through the
// sample and "Start over".
TEST(RememberedOptions, TheRunDetailsSwitchIsRememberedLikeTheChecks) {
    MemoryStore store;
    InlineTaskRunner runner;
    {
        AppController controller(runner);
        RememberedOptions remembered(controller, &store);
        EXPECT_EQ(controller.options().at("details"), "off");
        controller.setOption("details", "on");
    }
    EXPECT_EQ(store.values.at(QStringLiteral("option.details")), QStringLiteral("on"));
    // A new controller on the same store: "on" can only come from what the first one left there,
    // because a fresh controller showed "off" above.
    AppController controller(runner);
    RememberedOptions remembered(controller, &store);
    EXPECT_EQ(controller.options().at("details"), "on");
    controller.loadSample();
    controller.startOver();
    EXPECT_EQ(controller.options().at("details"), "on");
}

}  // namespace
}  // namespace tessaline

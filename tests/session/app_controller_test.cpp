// The controller's rules, driven through the inline runner: every job finishes before the
// operation that started it returns.
#include "session/app_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "controller_fixtures.h"
#include "core/failures.h"
#include "session/inline_task_runner.h"

namespace tessaline {
namespace {

using testing_support::kPaymentsCsv;
using testing_support::NotificationCounter;
using testing_support::scriptedAnalyse;

// The complete option map of a fresh controller, compared as a whole, so a new option or a changed
// default has to be entered here too. An empty column option means no column is chosen; `checks`,
// `details` and `days` start with real values. Starting over is expected to give exactly this map
// again when `checks` was never touched.
const OptionValues kDefaultOptions{{"vendor", ""},  {"amount", ""},         {"invoice", ""},
                                   {"date", ""},    {"currency", ""},       {"days", "30"},
                                   {"minimum", ""}, {"checks", "standard"}, {"details", "off"}};

// Fixture with the controller's default analysis, for rules that need real messages and pairs. The
// members depend on their order: `controller` is built from `runner` and `notifications` from
// `controller`, and they are destroyed in reverse, so none outlives what it was built from.
class ControllerTest : public ::testing::Test {
  protected:
    // Runs the tool and returns the flag the run reported.
    bool runAndWait() {
        // An optional tells a callback that never came from one that reported false. Callers get
        // false in both cases, but a missing callback also fails the expectation below. The lambda
        // captures this local by reference, so the callback has to come before `runAndWait`
        // returns.
        std::optional<bool> succeeded;
        controller.run([&](bool flag) { succeeded = flag; });
        EXPECT_TRUE(succeeded.has_value()) << "the inline runner finishes a run at once";
        return succeeded.value_or(false);
    }

    InlineTaskRunner runner;
    AppController controller{runner};
    NotificationCounter notifications{controller};
};

TEST_F(ControllerTest, StartsWithDefaultOptionsAndNothingLoaded) {
    EXPECT_EQ(controller.options(), kDefaultOptions);
    EXPECT_TRUE(controller.tables().empty());
    EXPECT_EQ(controller.result(), nullptr);
    EXPECT_EQ(controller.error(), std::nullopt);
    EXPECT_FALSE(controller.busy());
    // `canRun` only informs: the next test calls `run` in this same state, and it still calls
    // back, with false, and leaves an error. It becomes true once `loadSample` has supplied a
    // table and mapped its columns.
    EXPECT_FALSE(controller.canRun());
    EXPECT_EQ(controller.tool().id, "tessaline");
}

TEST_F(ControllerTest, LoadSampleMapsTheSampleColumnsAndClearsResultAndError) {
    controller.setOption("vendor", "");
    ASSERT_FALSE(runAndWait());  // leaves an error behind
    // Moved away from the default, so that the 30 expected below can only come from a reset done
    // by `loadSample`.
    controller.setOption("days", "7");

    // The sample is loaded in one step and notifies once, unlike `loadFile`, which notifies when
    // it starts and again when it finishes.
    EXPECT_EQ(notifications.during([&] { controller.loadSample(); }), 1);

    ASSERT_EQ(controller.tables().size(), 1u);
    const auto& table = controller.tables().at("pay");
    EXPECT_EQ(table->fileName(), "sample-pay.csv");
    EXPECT_EQ(table->rowCount(), 9u);
    const OptionValues expected{
        {"vendor", "vendor"}, {"amount", "amount"},   {"invoice", "invoice"},
        {"date", "date"},     {"currency", ""},       {"days", "30"},
        {"minimum", ""},      {"checks", "standard"}, {"details", "off"}};
    EXPECT_EQ(controller.options(), expected);
    EXPECT_EQ(controller.error(), std::nullopt);
    EXPECT_EQ(controller.result(), nullptr);
    EXPECT_TRUE(controller.canRun());
}

TEST_F(ControllerTest, LoadFileReplacesTheTableAndRemapsOnlyColumnsThatAreGone) {
    controller.loadFile("pay", kPaymentsCsv, "first.csv");
    // Precondition of the empty `date` expected later: the option must first hold a column that
    // the second file lacks, or its clearing would prove nothing.
    ASSERT_EQ(controller.options().at("date"), "date");
    controller.setOption("vendor",
                         "invoice");  // a choice of the user's that the next file also has
    controller.setOption("days", "14");
    ASSERT_TRUE(runAndWait());

    EXPECT_EQ(notifications.during([&] {
        // The new header has neither `vendor` nor `date`. The vendor option points to `invoice`,
        // which still exists, so it stays, even though the invoice option names the same column.
        // `date` is gone and no column replaces it, so that option becomes empty. `days` is not a
        // column and keeps its 14.
        controller.loadFile("pay", "supplier,amount,invoice,memo\nAcme,10.00,I-1,x", "second.csv");
    }),
              2);

    EXPECT_EQ(controller.tables().at("pay")->fileName(), "second.csv");
    const OptionValues expected{
        {"vendor", "invoice"}, {"amount", "amount"},   {"invoice", "invoice"},
        {"date", ""},          {"currency", ""},       {"days", "14"},
        {"minimum", ""},       {"checks", "standard"}, {"details", "off"}};
    EXPECT_EQ(controller.options(), expected);
    EXPECT_EQ(controller.result(), nullptr);
    EXPECT_FALSE(controller.busy());
}

TEST_F(ControllerTest, FailedLoadKeepsTheEarlierTableAndResultAndShowsTheMessage) {
    controller.loadSample();
    ASSERT_TRUE(runAndWait());
    // Pointers are kept here, so the equality checks after the failed load ask for the very same
    // table and result, not for equal copies.
    const auto table = controller.tables().at("pay");
    const auto result = controller.result();

    controller.loadFile("pay", "", "empty.csv");

    EXPECT_EQ(controller.error(), "The file is empty.");
    EXPECT_EQ(controller.tables().at("pay"), table);
    EXPECT_EQ(controller.result(), result);
    EXPECT_FALSE(controller.busy());

    controller.loadFile("pay", kPaymentsCsv, "good.csv");
    EXPECT_EQ(controller.error(), std::nullopt) << "a successful load clears the error";
}

TEST(ControllerLoad, AFailureWithoutAUserMessageChangesNothingAndGoesToTheLog) {
    InlineTaskRunner runner;
    // Throws a plain `runtime_error`, whose text is not meant for the user, unlike the empty
    // file's message in the test above. Such a failure must leave the state alone and reach only
    // the log.
    const TableReader failingReader = [](SharedText, const std::string&) -> LoadedTable {
        throw std::runtime_error("disk on fire");
    };
    // The reader is the third argument, so the analysis before it has to be named as well.
    AppController controller(runner, findDuplicates, failingReader);
    std::vector<std::string> logged;
    controller.setFailureLog(
        [&](const std::string& description) { logged.push_back(description); });
    // The sample has to arrive without the injected reader, which always throws: `at("pay")` below
    // would throw if no table were there. The run without a vendor column then leaves an error, so
    // the test also shows that the failed load neither clears nor replaces an earlier one.
    controller.loadSample();
    controller.setOption("vendor", "");
    controller.run();
    const OptionValues options = controller.options();
    const std::optional<std::string> error = controller.error();
    const auto table = controller.tables().at("pay");

    controller.loadFile("pay", kPaymentsCsv, "payments.csv");

    EXPECT_EQ(controller.options(), options);
    EXPECT_EQ(controller.error(), error);
    EXPECT_EQ(controller.tables().at("pay"), table);
    EXPECT_FALSE(controller.busy());
    // Exactly one entry, holding the exception's own text without the prefix that a failed run
    // puts before it.
    EXPECT_EQ(logged, std::vector<std::string>{"disk on fire"});
}

TEST_F(ControllerTest, SetOptionClearsTheResultEvenWhenTheValueStaysButKeepsTheError) {
    controller.loadSample();
    ASSERT_TRUE(runAndWait());
    // The sample already set `days` to 30, so this assigns an equal value; the result must go all
    // the same.
    controller.setOption("days", "30");
    EXPECT_EQ(controller.result(), nullptr);

    controller.setOption("vendor", "");
    ASSERT_FALSE(runAndWait());
    // Repairs the cause of the error, yet the message stays: setting an option does not judge
    // whether the error still applies.
    controller.setOption("vendor", "vendor");
    EXPECT_EQ(controller.error(), "Choose the vendor column.");
}

TEST_F(ControllerTest, RunFailuresOfTheRealToolShowTheirMessage) {
    struct Case {
        const char* name;
        const char* optionId;
        const char* value;
        const char* expectedError;
    };
    const Case cases[] = {
        {"a required column unset is the check's message", "vendor", "",
         "Choose the vendor column."},
        {"an unexpected failure gets the prefix", "days", "NaN",
         "Could not analyze these files: Days apart is not a finite number."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Loading the sample restores the columns and `days` and clears the error, which keeps the
        // cases independent. Without it the empty vendor of the first case would still be set in
        // the second.
        controller.loadSample();
        controller.setOption(c.optionId, c.value);
        EXPECT_FALSE(runAndWait());
        EXPECT_EQ(controller.error(), c.expectedError);
        EXPECT_EQ(controller.result(), nullptr);
        EXPECT_FALSE(controller.busy());
    }
}

TEST_F(ControllerTest, StartOverClearsTheDataButNotTheResultViewState) {
    controller.loadSample();
    controller.setOption("days", "5");
    controller.toggleSeverityFilter(Severity::low);
    controller.selectTable(1);
    controller.setSearch("acme");
    controller.setOption("vendor", "");
    // This run has to fail. A successful one would itself reset the filter, the table and the
    // search, and the checks after `startOver` could no longer show that it leaves them alone.
    ASSERT_FALSE(runAndWait());

    controller.startOver();

    EXPECT_TRUE(controller.tables().empty());
    EXPECT_EQ(controller.options(), kDefaultOptions);
    EXPECT_EQ(controller.result(), nullptr);
    EXPECT_EQ(controller.error(), std::nullopt);
    EXPECT_EQ(controller.severityFilter(), Severity::low);
    EXPECT_EQ(controller.tableIndex(), 1u);
    EXPECT_EQ(controller.search(), "acme");
}

// What recordingAnalyse was last given.
OptionValues& optionsOfLastRun() {
    // Lives as long as the program and is shared by every case, so it holds the earlier values
    // until `recordingAnalyse` is called again.
    static OptionValues values;
    return values;
}

AnalysisResult recordingAnalyse(const TableMap&, const OptionValues& values) {
    // Copies the options, so they can be read after the controller that ran has changed or is
    // gone. The empty result returned is enough here, since only the options are checked.
    optionsOfLastRun() = values;
    return {};
}

// Thorough checks are a way of working, not a fact about the file: no reset drops them.
TEST(ControllerPreferences, TheChecksSwitchOutlastsEveryResetAndReachesTheRun) {
    struct Case {
        const char* name;
        std::function<void(AppController&)> reset;
    };
    const Case cases[] = {
        {"start over", [](AppController& c) { c.startOver(); }},
        {"the sample", [](AppController& c) { c.loadSample(); }},
        {"a new file", [](AppController& c) { c.loadFile("pay", kPaymentsCsv, "p.csv"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InlineTaskRunner runner;
        AppController controller(runner, recordingAnalyse);
        controller.loadSample();
        controller.setOption("checks", "thorough");
        controller.setOption("days", "5");
        controller.setOption("minimum", "100");

        c.reset(controller);
        // Starting over leaves no table, so the sample is loaded to make the run possible. It also
        // resets the data options: `loadFile` alone keeps `days`, as an earlier test shows, so in
        // the new-file case the 30 comes from this call.
        controller.loadSample();
        controller.run();

        EXPECT_EQ(optionsOfLastRun().at("checks"), "thorough");
        EXPECT_EQ(optionsOfLastRun().at("days"), "30") << "data options are reset";
        EXPECT_EQ(optionsOfLastRun().at("minimum"), "");
    }
}

// The application's own analysis: the chosen mode, and for a standard result with enough
// pairs, how many of them thorough checks would leave out.
TEST(ControllerPreferences, TheDefaultAnalysisRunsTheChosenChecks) {
    std::string ledger = "vendor,amount,invoice,date\n";
    for (int pair = 0; pair < 24; ++pair) {
        // Pair 0 gives "Vendor 0,100.00,INV-0,2026-01-01" and pair 10 gives "Vendor
        // 10,110.00,INV-10,2026-01-02". The remainder by 9 keeps the day between 1 and 9, so the
        // fixed 0 before it always makes a valid two-digit day.
        const std::string row = "Vendor " + std::to_string(pair) + "," +
                                std::to_string(100 + pair) + ".00,INV-" + std::to_string(pair) +
                                ",2026-01-0" + std::to_string(1 + pair % 9) + "\n";
        // Each row is written twice, which makes 48 data rows. Vendor, amount and invoice differ
        // from one pair to the next, so only the twins match and the result has 24 rows.
        ledger += row + row;
    }
    InlineTaskRunner runner;
    AppController controller(runner);
    controller.loadFile("pay", ledger, "ledger.csv");
    controller.run();
    ASSERT_NE(controller.result(), nullptr);
    EXPECT_EQ(controller.result()->tables.front().rows.size(), 24u);
    EXPECT_TRUE(controller.result()->pairsThoroughLeavesOut.has_value());

    // Setting the option drops the standard result, so the one checked next must come from the
    // second run.
    controller.setOption("checks", "thorough");
    controller.run();
    ASSERT_NE(controller.result(), nullptr);
    EXPECT_EQ(controller.result()->pairsThoroughLeavesOut, std::nullopt);
}

TEST_F(ControllerTest, EachOperationNotifiesOncePerStep) {
    controller.loadSample();
    struct Case {
        const char* name;
        std::function<void()> operation;
        int notifications;
    };
    // The cases run in order on one controller and build on each other: `startOver` removes the
    // table and `loadSample` brings it back. `run` stands last so that sorting and revealing meet
    // no result; they notify once even then. A failed load still counts two steps.
    const std::vector<Case> cases = {
        {"startOver", [&] { controller.startOver(); }, 1},
        {"loadSample", [&] { controller.loadSample(); }, 1},
        {"setOption", [&] { controller.setOption("days", "9"); }, 1},
        {"toggleSeverityFilter", [&] { controller.toggleSeverityFilter(Severity::high); }, 1},
        {"selectTable", [&] { controller.selectTable(); }, 1},
        {"setSearch", [&] { controller.setSearch("x"); }, 1},
        {"sortByColumn without a result", [&] { controller.sortByColumn(0); }, 1},
        {"selectRow", [&] { controller.selectRow(0); }, 1},
        {"revealRow without a result", [&] { controller.revealRow(0, 200); }, 1},
        {"loadFile: started, finished", [&] { controller.loadFile("pay", kPaymentsCsv, "p.csv"); },
         2},
        {"failed loadFile: started, finished", [&] { controller.loadFile("pay", "", "p.csv"); }, 2},
        {"run: started, finished", [&] { controller.run(); }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(notifications.during(c.operation), c.notifications);
    }
}

// The loaded table's rows that a result row pairs are the ones its cells show: the invoice
// numbers of the two rows, joined, are its Invoices cell.
TEST_F(ControllerTest, APairsRowsAreTheLoadedRowsItsRowsCellNumbers) {
    EXPECT_EQ(controller.pairOfRow(0), std::nullopt) << "no result";
    controller.loadSample();
    ASSERT_TRUE(runAndWait());
    // Refers into the controller's result, so nothing in the loop may set an option, load or run,
    // as each of these drops or replaces it.
    const ResultTable& pairs = controller.result()->tables.front();
    // The loop reads the cell by position 2, so a change in the column order should stop the test
    // here rather than fail on every row.
    ASSERT_EQ(pairs.columns[2], "Invoices");
    // With a single row, a `pairOfRow` that ignored its argument would pass.
    ASSERT_GT(pairs.rows.size(), 1u);
    for (std::size_t row = 0; row < pairs.rows.size(); ++row) {
        SCOPED_TRACE(row);
        const auto pair = controller.pairOfRow(row);
        ASSERT_TRUE(pair.has_value());
        EXPECT_EQ(pair->table, controller.tables().at("pay"));
        // The order within the pair counts: invoices "A-1" and "A-2" must read "A-1 / A-2", with
        // the pair's first row on the left.
        const std::string invoices =
            std::string(pair->table->row(pair->rows.first).value("invoice")) + " / " +
            std::string(pair->table->row(pair->rows.second).value("invoice"));
        EXPECT_EQ(invoices, pairs.rows[row][2]);
    }
    // The row count is one past the last index, the smallest row number that has no pair.
    EXPECT_EQ(controller.pairOfRow(pairs.rows.size()), std::nullopt);
}

TEST_F(ControllerTest, ARemovedListenerIsNotToldAgain) {
    int told = 0;
    const auto id = controller.addListener([&] { ++told; });
    controller.setSearch("a");
    controller.removeListener(id);
    controller.setSearch("b");
    EXPECT_EQ(told, 1);
}

// The result view state, over a result with known findings and tables.
class ControllerViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        controller.loadSample();
        controller.run();
        // A fatal failure in `SetUp` keeps GoogleTest from running the test body, so the tests can
        // rely on a result being there.
        ASSERT_NE(controller.result(), nullptr);
    }
    // `scriptedFailure` is shared by all tests that use `scriptedAnalyse`. GoogleTest calls
    // `TearDown` even after a fatal assertion, so a failure set by one test cannot reach the next.
    void TearDown() override { testing_support::scriptedFailure = nullptr; }

    std::vector<std::string> visibleFindingTitles() const {
        std::vector<std::string> titles;
        for (const Finding& finding : controller.visibleFindings())
            titles.emplace_back(finding.title);
        return titles;
    }

    InlineTaskRunner runner;
    AppController controller{runner, scriptedAnalyse};
};

TEST_F(ControllerViewTest, SeverityFilterTogglesAndFiltersTheFindings) {
    EXPECT_EQ(visibleFindingTitles(), (std::vector<std::string>{"first", "second", "third"}));
    controller.toggleSeverityFilter(Severity::high);
    EXPECT_EQ(visibleFindingTitles(), (std::vector<std::string>{"first", "third"}));
    // The indices count in the full list of findings, not in the filtered one: the third finding
    // keeps index 2.
    EXPECT_EQ(controller.visibleFindingIndices(), (std::vector<std::size_t>{0, 2}));
    // Only one severity is held at a time: choosing low replaces high, and choosing low again
    // removes the filter.
    controller.toggleSeverityFilter(Severity::low);
    EXPECT_EQ(visibleFindingTitles(), (std::vector<std::string>{"second"}));
    controller.toggleSeverityFilter(Severity::low);
    EXPECT_EQ(controller.severityFilter(), std::nullopt);
    EXPECT_EQ(visibleFindingTitles().size(), 3u);
}

TEST_F(ControllerViewTest, RowSearchIsTrimmedCaseInsensitiveAndUsesTheClampedTable) {
    struct Case {
        const char* name;
        std::size_t tableIndex;
        const char* search;
        std::vector<std::size_t> rows;
    };
    // The last literal is split in two because a hex escape takes in every hex digit that follows;
    // written in one piece, `\x1f10` would be read as a single character code.
    const Case cases[] = {
        {"empty search shows every row", 0, "", {0, 1}},
        {"blank search shows every row", 0, " \t ", {0, 1}},
        {"lower-case query in an upper-case cell", 0, "  traders ", {0}},
        {"any cell may match", 0, "20.0", {1}},
        {"no match", 0, "zebra", {}},
        {"index past the end shows the last table", 7, "atlas", {1}},
        {"non-ASCII letters compare without case", 1, "müller", {0, 2}},
        // The search reads the cells joined in one text: a query never spans two of them.
        {"no match across two cells", 0, "inc10", {}},
        {"no match across two rows", 0, "0.00atlas", {}},
        {"no match across cells with the joining character",
         0,
         "inc\x1f"
         "10",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Selecting a table clears the search, so it has to come before `setSearch`.
        controller.selectTable(c.tableIndex);
        controller.setSearch(c.search);
        EXPECT_EQ(controller.search(), c.search) << "the stored text is not trimmed";
        EXPECT_EQ(controller.visibleRowIndices(), c.rows);
    }
}

// Table 1 holds "MÜLLER GmbH", "atlas", "Müller & Söhne".
TEST_F(ControllerViewTest, SortingByAColumnGoesUpThenDownThenBackToTableOrder) {
    controller.selectTable(1);
    struct Step {
        std::optional<RowSort> sort;
        std::vector<std::size_t> rows;
    };
    // Ascending without regard to case, "atlas" (1) comes first; the other two share "müller ",
    // after which "&" sorts before "g", giving 2 before 0. The second call reverses this to 0, 2,
    // 1, the third removes the sort, and the fourth begins the cycle again.
    const Step steps[] = {
        {RowSort{0, false}, {1, 2, 0}},
        {RowSort{0, true}, {0, 2, 1}},
        {std::nullopt, {0, 1, 2}},
        {RowSort{0, false}, {1, 2, 0}},
    };
    for (const Step& step : steps) {
        controller.sortByColumn(0);
        EXPECT_EQ(controller.rowSort(), step.sort);
        EXPECT_EQ(controller.visibleRowIndices(), step.rows);
    }
}

TEST_F(ControllerViewTest, TheSortOrdersEveryMatchingRowAndAnotherColumnStartsAscending) {
    controller.selectTable(1);
    controller.sortByColumn(0);
    controller.sortByColumn(0);
    // The descending order is 0, 2, 1, and the search takes out row 1. An ascending sort would
    // have left 2, 0.
    controller.setSearch("MÜLLER");
    EXPECT_EQ(controller.visibleRowIndices(), (std::vector<std::size_t>{0, 2}));

    controller.selectTable(0);
    controller.sortByColumn(0);
    // The second sort call in a row, but on another column, so it starts ascending instead of
    // turning to descending.
    controller.sortByColumn(1);  // amounts 10.00 and 20.00
    EXPECT_EQ(controller.rowSort(), (RowSort{1, false}));
    EXPECT_EQ(controller.visibleRowIndices(), (std::vector<std::size_t>{0, 1}));
    controller.sortByColumn(1);
    EXPECT_EQ(controller.visibleRowIndices(), (std::vector<std::size_t>{1, 0}));
    controller.sortByColumn(5);  // no such column: nothing changes
    EXPECT_EQ(controller.rowSort(), (RowSort{1, true}));
}

TEST_F(ControllerViewTest, TheSortAndThePickedRowAreClearedLikeTheSearch) {
    struct Case {
        const char* name;
        std::function<void()> change;
        bool cleared;
    };
    const Case cases[] = {
        {"a new result", [&] { controller.run(); }, true},
        {"another table", [&] { controller.selectTable(1); }, true},
        {"the same table chosen again", [&] { controller.selectTable(0); }, true},
        {"a search that hides the row", [&] { controller.setSearch("zebra"); }, false},
        {"a severity filter", [&] { controller.toggleSeverityFilter(Severity::low); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the sort, the picked row and the search left by the case before. Otherwise the
        // two calls below would start from a descending sort and end on an ascending one.
        controller.selectTable(0);
        controller.sortByColumn(1);
        controller.sortByColumn(1);
        controller.selectRow(1);
        c.change();
        EXPECT_EQ(controller.rowSort().has_value(), !c.cleared);
        EXPECT_EQ(controller.selectedRow().has_value(), !c.cleared);
        // Amounts 10.00 and 20.00 descending are the rows 1, 0; table order is ascending.
        controller.setSearch("");
        // The search must be empty by now: after "zebra" no row is visible, and an empty list
        // counts as sorted, which would look like a cleared sort.
        EXPECT_EQ(std::ranges::is_sorted(controller.visibleRowIndices()), c.cleared);
    }
}

TEST_F(ControllerViewTest, RevealingARowSearchesForItOnlyWhenItIsNotShown) {
    controller.selectTable(1);  // "MÜLLER GmbH", "atlas", "Müller & Söhne"
    // The second argument limits how many of the visible rows count as shown. With 1, row 0 is
    // shown and needs no search; row 2 lies beyond the limit, so its text becomes the search and
    // leaves it as the only visible row.
    controller.revealRow(0, 1);
    EXPECT_EQ(controller.selectedRow(), 0u);
    EXPECT_EQ(controller.search(), "");

    controller.revealRow(2, 1);
    EXPECT_EQ(controller.selectedRow(), 2u);
    EXPECT_EQ(controller.search(), "Müller & Söhne");
    EXPECT_EQ(controller.visibleRowIndices(), (std::vector<std::size_t>{2}));

    controller.revealRow(7, 1);  // no such row: nothing changes
    EXPECT_EQ(controller.selectedRow(), 2u);
}

TEST_F(ControllerViewTest, SelectTableClearsTheSearch) {
    controller.setSearch("atlas");
    controller.selectTable(1);
    EXPECT_EQ(controller.tableIndex(), 1u);
    EXPECT_EQ(controller.search(), "");
    // Without an argument, the first table is selected.
    controller.selectTable();
    EXPECT_EQ(controller.tableIndex(), 0u);
}

TEST_F(ControllerViewTest, ASuccessfulRunResetsTheViewStateAndTheError) {
    controller.toggleSeverityFilter(Severity::low);
    controller.selectTable(1);
    controller.setSearch("atlas");

    // Starts as the opposite of what is expected, so the check also fails if the callback never
    // comes. The failing runs below start from true for the same reason.
    bool succeeded = false;
    controller.run([&](bool flag) { succeeded = flag; });

    EXPECT_TRUE(succeeded);
    EXPECT_EQ(controller.severityFilter(), std::nullopt);
    EXPECT_EQ(controller.tableIndex(), 0u);
    EXPECT_EQ(controller.search(), "");
    EXPECT_EQ(controller.error(), std::nullopt);
}

TEST_F(ControllerViewTest, AFailedRunDropsTheResultAndKeepsTheViewState) {
    struct Case {
        const char* name;
        std::function<void()> raise;
        const char* expectedError;
    };
    // The two types that carry a message for the user show it unchanged. Other exceptions get the
    // prefix and their `what()` text; a thrown 42 has no such text, so the placeholder stands in
    // for it.
    const Case cases[] = {
        {"validation problem: its message",
         [] { throw ValidationProblem("Add the payments file first."); },
         "Add the payments file first."},
        {"input error: its message", [] { throw InputError("The file is empty."); },
         "The file is empty."},
        {"other exception: prefix and description",
         [] { throw std::length_error("too many pairs"); },
         "Could not analyze these files: too many pairs"},
        {"not an exception class: prefix and a placeholder", [] { throw 42; },
         "Could not analyze these files: unknown error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes away the failure of the case before, so that this run succeeds and resets the view
        // state. Without that reset, toggling high again would switch the filter off instead of
        // on.
        testing_support::scriptedFailure = nullptr;
        controller.run();
        ASSERT_NE(controller.result(), nullptr);
        controller.toggleSeverityFilter(Severity::high);
        controller.selectTable(1);
        controller.setSearch("atlas");

        testing_support::scriptedFailure = c.raise;
        bool succeeded = true;
        controller.run([&](bool flag) { succeeded = flag; });

        EXPECT_FALSE(succeeded);
        EXPECT_EQ(controller.error(), c.expectedError);
        EXPECT_EQ(controller.result(), nullptr);
        // The lists are empty because there is no result to show, even though the filter, table
        // and search checked below are still set.
        EXPECT_EQ(controller.visibleFindings().size(), 0u);
        EXPECT_EQ(controller.visibleRowIndices().size(), 0u);
        EXPECT_EQ(controller.severityFilter(), Severity::high);
        EXPECT_EQ(controller.tableIndex(), 1u);
        EXPECT_EQ(controller.search(), "atlas");
    }
}

}  // namespace
}  // namespace tessaline

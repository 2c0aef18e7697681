// Jobs that overlap: the test decides which finishes first. Each finishing job applies its
// outcome to the state it then finds; busy is cleared by the first to finish.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "controller_fixtures.h"
#include "manual_task_runner.h"
#include "session/app_controller.h"

namespace tessaline {
namespace {

using testing_support::kPaymentsCsv;
using testing_support::ManualTaskRunner;
using testing_support::scriptedAnalyse;

class OverlappingJobsTest : public ::testing::Test {
  protected:
    ManualTaskRunner runner;
    AppController controller{runner, scriptedAnalyse};
};

TEST_F(OverlappingJobsTest, ALoadFinishingAfterStartOverPutsItsTableBack) {
    controller.loadFile("pay", kPaymentsCsv, "payments.csv");
    controller.startOver();
    EXPECT_TRUE(controller.busy()) << "start over does not cancel the load";

    runner.finish(0);

    ASSERT_TRUE(controller.tables().contains("pay"));
    EXPECT_EQ(controller.tables().at("pay")->fileName(), "payments.csv");
    EXPECT_EQ(controller.options().at("vendor"), "vendor");
    EXPECT_FALSE(controller.busy());
}

TEST_F(OverlappingJobsTest, TheFirstJobToFinishClearsBusyAndTheOtherStillApplies) {
    controller.loadSample();
    controller.run();
    controller.loadFile("pay", "", "empty.csv");
    ASSERT_EQ(runner.pendingCount(), 2u);

    runner.finish(1);  // the failed load
    EXPECT_FALSE(controller.busy());
    EXPECT_EQ(controller.error(), "The file is empty.");

    runner.finish(0);  // the run; the failed load changed no input
    EXPECT_NE(controller.result(), nullptr);
    EXPECT_EQ(controller.error(), std::nullopt);
    EXPECT_FALSE(controller.busy());
}

TEST_F(OverlappingJobsTest, ThePreviousResultStaysVisibleWhileARunIsUnderWay) {
    controller.loadSample();
    controller.run();
    runner.finish(0);
    const auto previous = controller.result();

    controller.run();
    EXPECT_TRUE(controller.busy());
    EXPECT_EQ(controller.result(), previous);

    controller.toggleSeverityFilter(Severity::high);  // view changes do not touch the inputs
    runner.finish(0);
    EXPECT_NE(controller.result(), previous);
    EXPECT_NE(controller.result(), nullptr);
}

// A run reads copies of the tables and options taken when it starts. When they change before
// it finishes, its result or message would describe inputs no longer on screen, so it only
// clears busy and reports no success.
TEST_F(OverlappingJobsTest, ARunWhoseInputsChangedMeanwhileLeavesResultAndErrorAlone) {
    struct Case {
        const char* name;
        std::function<void(AppController&, ManualTaskRunner&)> change;
    };
    const std::vector<Case> cases = {
        {"an option was set",
         [](AppController& c, ManualTaskRunner&) { c.setOption("days", "3"); }},
        {"the sample was loaded", [](AppController& c, ManualTaskRunner&) { c.loadSample(); }},
        {"start over", [](AppController& c, ManualTaskRunner&) { c.startOver(); }},
        {"a new file finished loading first",
         [](AppController& c, ManualTaskRunner& r) {
             c.loadFile("pay", kPaymentsCsv, "new.csv");
             r.finish(1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        controller.loadSample();
        std::optional<bool> succeeded;
        controller.run([&](bool flag) { succeeded = flag; });
        c.change(controller, runner);
        const std::optional<std::string> error = controller.error();

        runner.finish(0);

        EXPECT_EQ(succeeded, false);
        EXPECT_EQ(controller.result(), nullptr);
        EXPECT_EQ(controller.error(), error);
        EXPECT_FALSE(controller.busy());
        ASSERT_EQ(runner.pendingCount(), 0u);
    }
}

TEST(OverlappingJobs, ADeliveryAfterTheControllerIsGoneDoesNothing) {
    ManualTaskRunner runner;
    int notified = 0;
    {
        AppController controller(runner, scriptedAnalyse);
        controller.loadSample();
        controller.run([&](bool) { ADD_FAILURE() << "a gone controller reported its run"; });
        controller.addListener([&] { ++notified; });
    }
    runner.finish(0);
    EXPECT_EQ(notified, 0);
}

}  // namespace
}  // namespace tessaline

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <future>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "controller_fixtures.h"
#include "session/app_controller.h"
#include "session/make_task_runner.h"
#include "session/threaded_task_runner.h"
#include "ui_loop.h"

namespace tessaline {
namespace {

using testing_support::kPaymentsCsv;
using testing_support::UiLoop;

// Sets or removes the test-mode variable for one scope and puts the old state back.
class TestModeVariable {
  public:
    explicit TestModeVariable(bool present) : name_(kTestModeVariable) {
        if (const char* value = std::getenv(name_.c_str())) saved_ = value;
        if (present) {
            setenv(name_.c_str(), "", 1);
        } else {
            unsetenv(name_.c_str());
        }
    }
    ~TestModeVariable() {
        if (saved_) {
            setenv(name_.c_str(), saved_->c_str(), 1);
        } else {
            unsetenv(name_.c_str());
        }
    }

  private:
    std::string name_;
    std::optional<std::string> saved_;
};

TEST(MakeTaskRunner, TheTestModeVariableRunsJobsInlineEvenWhenEmpty) {
    const TestModeVariable testMode(true);
    bool posted = false;
    const auto runner = makeTaskRunner([&](Delivery) { posted = true; });
    std::thread::id ranOn;
    bool delivered = false;
    runInWorker(
        *runner,
        [&ranOn] {
            ranOn = std::this_thread::get_id();
            return 1;
        },
        [&](const JobOutcome<int>&) { delivered = true; });
    EXPECT_TRUE(delivered);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_FALSE(posted);
}

TEST(MakeTaskRunner, WithoutTheVariableJobsRunOnAWorkerAndComeBackThroughThePost) {
    const TestModeVariable testMode(false);
    UiLoop loop;
    const auto runner = makeTaskRunner(loop.poster());
    std::optional<std::string> failure;
    runInWorker(
        *runner, []() -> int { throw std::runtime_error("from the worker"); },
        [&](const JobOutcome<int>& outcome) {
            try {
                std::rethrow_exception(outcome.failure());
            } catch (const std::exception& error) {
                failure = error.what();
            }
        });
    EXPECT_EQ(failure, std::nullopt);
    loop.runNext();
    EXPECT_EQ(failure, "from the worker");
}

// Where the scripted analysis of the threaded test last ran.
std::atomic<std::thread::id> analyseThread;

AnalysisResult recordingAnalyse(const TableMap&, const OptionValues&) {
    analyseThread = std::this_thread::get_id();
    return {};
}

// Jobs with real workers: a load held at a gate, and a run that overtakes it. Their effects
// arrive on the test's thread, in the order the jobs finish.
TEST(ThreadedTaskRunner, LoadAndRunWorkOffTheCallingThreadAndComeBackInOrder) {
    UiLoop loop;
    ThreadedTaskRunner runner(loop.poster());

    std::promise<void> openGate;
    const std::shared_future<void> gate = openGate.get_future().share();
    auto readerThread = std::make_shared<std::atomic<std::thread::id>>();
    const TableReader gatedReader = [gate, readerThread](SharedText bytes,
                                                         const std::string& fileName) {
        gate.wait();
        *readerThread = std::this_thread::get_id();
        return readPickedFile(std::move(bytes), fileName);
    };
    AppController controller(runner, recordingAnalyse, gatedReader);
    std::vector<std::thread::id> notifiedOn;
    controller.addListener([&] { notifiedOn.push_back(std::this_thread::get_id()); });
    const auto uiThread = std::this_thread::get_id();

    controller.loadFile("pay", kPaymentsCsv, "payments.csv");
    controller.loadSample();  // the UI stays usable while the load waits
    bool runSucceeded = false;
    controller.run([&](bool flag) { runSucceeded = flag; });
    EXPECT_TRUE(controller.busy());

    loop.runNext();  // the run: the load is still held
    EXPECT_TRUE(runSucceeded);
    EXPECT_NE(analyseThread.load(), uiThread);
    EXPECT_EQ(controller.tables().at("pay")->fileName(), "sample-pay.csv");
    EXPECT_FALSE(controller.busy());

    openGate.set_value();
    loop.runNext();  // the load
    EXPECT_NE(readerThread->load(), uiThread);
    EXPECT_EQ(controller.tables().at("pay")->fileName(), "payments.csv");
    EXPECT_EQ(controller.result(), nullptr);

    // Two for each job (started, finished) and one for the sample, all on the UI thread.
    EXPECT_EQ(notifiedOn, std::vector<std::thread::id>(5, uiThread));
}

}  // namespace
}  // namespace tessaline

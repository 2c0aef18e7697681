/*
 * Checks that a job run on a worker thread hands its outcome back on the main thread once Qt's
 * event loop processes events.
 */
#include "ui/event_loop_post.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "session/threaded_task_runner.h"
#include "wait_for.h"

namespace tessaline {
namespace {

TEST(PostToQtEventLoop, AWorkersOutcomeIsDeliveredOnTheMainThreadByTheEventLoop) {
    ThreadedTaskRunner runner(postToQtEventLoop());
    const auto mainThread = std::this_thread::get_id();
    std::optional<std::thread::id> deliveredOn;
    std::thread::id workedOn;

    runInWorker(
        runner, [] { return std::this_thread::get_id(); },
        [&](const JobOutcome<std::thread::id>& outcome) {
            workedOn = outcome.value();
            deliveredOn = std::this_thread::get_id();
        });

    // The main thread has to process events for the outcome to arrive. ASSERT keeps the next line
    // from dereferencing an empty optional.
    ASSERT_TRUE(testing_support::runEventsUntil([&] { return deliveredOn.has_value(); }));
    EXPECT_EQ(*deliveredOn, mainThread);
    EXPECT_NE(workedOn, mainThread);
}

}  // namespace
}  // namespace tessaline

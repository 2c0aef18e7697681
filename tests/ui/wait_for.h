#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <chrono>

namespace tessaline::testing_support {

// Runs the Qt event loop until condition() holds. The bound only turns a lost event into a
// failure instead of a hang; it is far above anything a test waits for.
template <typename Condition>
[[nodiscard]] bool runEventsUntil(Condition condition) {
    constexpr std::chrono::seconds kLostEvent{60};
    const QDeadlineTimer deadline(kLostEvent);
    while (!condition()) {
        if (deadline.hasExpired()) {
            ADD_FAILURE() << "the awaited event never came";
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    return true;
}

}  // namespace tessaline::testing_support

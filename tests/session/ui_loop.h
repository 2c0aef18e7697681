#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>

#include "session/task_runner.h"

namespace tessaline::testing_support {

// The UI thread's queue in tests: workers post deliveries from their threads, and the test
// thread runs them one at a time.
class UiLoop {
  public:
    PostToUiThread poster() {
        return [this](Delivery delivery) {
            const std::lock_guard lock(mutex_);
            queue_.push_back(std::move(delivery));
            posted_.notify_one();
        };
    }

    // Waits for the next delivery and runs it on the calling thread. The wait is bounded only
    // so that a lost delivery fails the test instead of hanging it.
    void runNext() {
        constexpr std::chrono::seconds kLostDelivery{60};
        Delivery delivery;
        {
            std::unique_lock lock(mutex_);
            if (!posted_.wait_for(lock, kLostDelivery, [this] { return !queue_.empty(); })) {
                ADD_FAILURE() << "no delivery arrived";
                return;
            }
            delivery = std::move(queue_.front());
            queue_.pop_front();
        }
        delivery();
    }

  private:
    std::mutex mutex_;
    std::condition_variable posted_;
    std::deque<Delivery> queue_;
};

}  // namespace tessaline::testing_support

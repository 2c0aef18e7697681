// Background jobs for the controller: a job runs away from the UI thread on copies of its
// inputs, and its value or failure comes back to the UI thread, where the controller applies
// it. All controller state stays on the UI thread, so nothing here needs a lock.
#pragma once

#include <exception>
#include <functional>
#include <type_traits>
#include <utility>
#include <variant>

namespace tessaline {

// What the UI thread does with a finished job's outcome.
using Delivery = std::function<void()>;

// Work for a worker thread. It returns the delivery that is to run on the UI thread and must
// not throw (runInWorker turns every failure into part of the delivery).
using Job = std::function<Delivery()>;

// Hands a delivery to the UI thread, from any thread; the delivery runs there later, in the
// order of posting. The Qt layer posts to its event loop; tests pump a plain queue.
using PostToUiThread = std::function<void(Delivery)>;

class TaskRunner {
  public:
    virtual ~TaskRunner() = default;
    // Runs the job and then its delivery on the UI thread. Called on the UI thread.
    virtual void start(Job job) = 0;
};

// A finished job: its value, or the exception it raised.
template <typename T>
class JobOutcome {
  public:
    explicit JobOutcome(T value) : state_(std::move(value)) {}
    explicit JobOutcome(std::exception_ptr failure) : state_(std::move(failure)) {}

    bool succeeded() const { return std::holds_alternative<T>(state_); }
    const T& value() const { return std::get<T>(state_); }
    const std::exception_ptr& failure() const { return std::get<std::exception_ptr>(state_); }

  private:
    std::variant<T, std::exception_ptr> state_;
};

// Runs work() through the runner and hands its outcome to deliver on the UI thread. work is
// copied into the job: it must capture its inputs by value, and only immutable or owned ones,
// because it runs on another thread while the UI goes on. deliver is carried along but only
// ever called on the UI thread.
template <typename Work, typename Deliver>
void runInWorker(TaskRunner& runner, Work work, Deliver deliver) {
    using Value = std::invoke_result_t<Work&>;
    static_assert(std::is_copy_constructible_v<Work>, "a job's inputs must be copies");
    runner.start([work = std::move(work), deliver = std::move(deliver)]() mutable -> Delivery {
        try {
            return [outcome = JobOutcome<Value>(work()), deliver] { deliver(outcome); };
        } catch (...) {
            return [outcome = JobOutcome<Value>(std::current_exception()), deliver] {
                deliver(outcome);
            };
        }
    });
}

}  // namespace tessaline

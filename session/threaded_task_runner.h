// The normal runner: one fresh worker thread per job, which ends with the job. The delivery
// goes back through the posting hook, so it runs on the UI thread in the order jobs finish.
#pragma once

#include <atomic>
#include <list>
#include <memory>
#include <thread>

#include "session/task_runner.h"

namespace tessaline {

class ThreadedTaskRunner final : public TaskRunner {
  public:
    explicit ThreadedTaskRunner(PostToUiThread post);
    // Waits for the workers still running, so none posts through a hook that is gone.
    ~ThreadedTaskRunner() override;

    ThreadedTaskRunner(const ThreadedTaskRunner&) = delete;
    ThreadedTaskRunner& operator=(const ThreadedTaskRunner&) = delete;

    void start(Job job) override;

  private:
    struct Worker {
        std::shared_ptr<std::atomic<bool>> done;  // set as the thread's last act
        std::thread thread;
    };

    void joinFinishedWorkers();

    PostToUiThread post_;
    std::list<Worker> workers_;  // touched only on the UI thread
};

}  // namespace tessaline

#include "session/threaded_task_runner.h"

#include <utility>

namespace tessaline {

ThreadedTaskRunner::ThreadedTaskRunner(PostToUiThread post) : post_(std::move(post)) {}

ThreadedTaskRunner::~ThreadedTaskRunner() {
    for (Worker& worker : workers_) worker.thread.join();
}

void ThreadedTaskRunner::start(Job job) {
    joinFinishedWorkers();
    auto done = std::make_shared<std::atomic<bool>>(false);
    // The worker gets its own copy of the hook; the job was built from copies of its inputs.
    std::thread thread([job = std::move(job), post = post_, done]() mutable {
        post(job());
        done->store(true, std::memory_order_release);
    });
    workers_.push_back({std::move(done), std::move(thread)});
}

// A finished worker has nothing left to run, so joining it does not block; this keeps the
// list as short as the number of jobs still under way.
void ThreadedTaskRunner::joinFinishedWorkers() {
    for (auto worker = workers_.begin(); worker != workers_.end();) {
        if (!worker->done->load(std::memory_order_acquire)) {
            ++worker;
            continue;
        }
        worker->thread.join();
        worker = workers_.erase(worker);
    }
}

}  // namespace tessaline

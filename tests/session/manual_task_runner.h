#pragma once

#include <cstddef>
#include <vector>

#include "session/task_runner.h"

namespace tessaline::testing_support {

// Holds every job until the test finishes it, so tests choose the order in which overlapping
// jobs end. Finishing runs the job and then its delivery, as the UI thread would.
class ManualTaskRunner final : public TaskRunner {
  public:
    void start(Job job) override { pending_.push_back(std::move(job)); }

    std::size_t pendingCount() const { return pending_.size(); }

    // Finishes the job started index-th among those still pending.
    void finish(std::size_t index) {
        Job job = std::move(pending_.at(index));
        pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(index));
        job()();
    }

  private:
    std::vector<Job> pending_;
};

}  // namespace tessaline::testing_support

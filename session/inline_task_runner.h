// The runner of test mode: every job runs at once on the calling thread, and its delivery
// follows before start returns, so tests see each operation's effects without a loop.
#pragma once

#include "session/task_runner.h"

namespace tessaline {

class InlineTaskRunner final : public TaskRunner {
  public:
    void start(Job job) override { job()(); }
};

}  // namespace tessaline

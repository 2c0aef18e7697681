/*
 * Chooses the inline or the threaded task runner from the process environment.
 */
#include "session/make_task_runner.h"

#include <cstdlib>
#include <string>
#include <utility>

#include "session/inline_task_runner.h"
#include "session/threaded_task_runner.h"

namespace tessaline {

std::unique_ptr<TaskRunner> makeTaskRunner(PostToUiThread post) {
    // getenv needs a null-terminated name, which a string_view does not promise.
    if (std::getenv(std::string(kTestModeVariable).c_str()) != nullptr)
        return std::make_unique<InlineTaskRunner>();
    return std::make_unique<ThreadedTaskRunner>(std::move(post));
}

}  // namespace tessaline

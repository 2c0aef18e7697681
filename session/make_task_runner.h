#pragma once

#include <memory>
#include <string_view>

#include "session/task_runner.h"

namespace tessaline {

// When the process environment holds this variable (with any value), jobs run inline.
inline constexpr std::string_view kTestModeVariable = "TESSALINE_TEST_MODE";

// The inline runner in test mode, else the threaded runner posting through post.
std::unique_ptr<TaskRunner> makeTaskRunner(PostToUiThread post);

}  // namespace tessaline

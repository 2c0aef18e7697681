#pragma once

#include "session/task_runner.h"

namespace tessaline {

// Posts each delivery, from any thread, to the Qt event loop of the application's main
// thread, where it runs in the order posted. A QCoreApplication (or QApplication) must exist
// from before the first post until the runner using this hook is gone.
PostToUiThread postToQtEventLoop();

}  // namespace tessaline

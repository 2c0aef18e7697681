// The desktop application's entry point.
#pragma once

namespace tessaline {

// Starts the application and runs it until its window closes; returns the exit code. In this
// order: the toolkit, the language start-up (the remembered or the system's language), the one
// controller of the run, then the window, which follows the system's light or dark setting.
int runApplication(int argc, char** argv);

}  // namespace tessaline

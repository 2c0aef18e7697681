// Standard output and error of the windowed runner, which starts without a console.
#pragma once

namespace tessaline {

// Attaches to the parent process's console; when there is none and a debugger runs the
// program, opens a console of its own (openOwnConsole). Started normally, there is none.
void attachOrOpenConsole();

// Creates a console for the process and points standard output and error at it, in the C
// runtime, the C++ streams and the engine. Does nothing when no console can be created.
void openOwnConsole();

}  // namespace tessaline

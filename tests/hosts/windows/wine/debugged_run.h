// Runs a program under this process as its debugger, the way a developer starts the runner
// from a debugger without a console.
#pragma once

#include <string>

namespace tessaline::test {

// The argument that makes the test program act as that debugger for the command line after it.
inline constexpr wchar_t kRunDebuggedArgument[] = L"--run-debugged";

// Starts the command line as a debugged process, lets it run to its end and returns its exit
// code; 1 when it cannot be started or does not end within the time limit.
int runDebugged(const std::wstring& commandLine);

}  // namespace tessaline::test

// The command line, callable in-process: parses the arguments, runs the command, writes its
// output, and maps the outcome to an exit code.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace tessaline::cli {

// Exit codes.
inline constexpr int kExitOk = 0;
inline constexpr int kExitUnexpected = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitRefused = 3;

// args excludes the program name.
int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tessaline::cli

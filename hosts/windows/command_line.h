// The process's command-line arguments for the application's entry point.
#pragma once

#include <string>
#include <vector>

namespace tessaline {

// The arguments after the program name as UTF-8 texts (see utf8FromWide: an argument that
// cannot be converted is ""). Empty when the command line cannot be split.
std::vector<std::string> commandLineArguments();

}  // namespace tessaline

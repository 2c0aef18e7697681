#pragma once

#include <string_view>

namespace tessaline::cli {

// The one statement of the command line's interface; --help prints it. The options and their
// descriptions come from kScanOptions.
std::string_view usageText();

}  // namespace tessaline::cli

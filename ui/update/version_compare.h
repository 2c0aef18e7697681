// Comparing the server's version text with the running version. Qt-free.
#pragma once

#include <string_view>

#include "core/build_settings.h"

namespace tessaline {

// True when remote names a later version than running. Both are split at every "." and "+";
// the first three pieces are read as decimal integers (an optional sign and surrounding
// blanks allowed; a piece that does not read, or does not fit 64 bits, counts as 0; a missing
// piece counts as 0) and compared in order. So "1.0.4", "1.1" and "2" are newer than
// "1.0.3", while "1.0.3+9", "1.0" and "v1.0.4" (its first piece reads as 0) are not.
bool isNewerVersion(std::string_view remote, std::string_view running = kVersion);

}  // namespace tessaline

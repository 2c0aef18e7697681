#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace tessaline::cli {

// A file that could not be written; the message names the file and the reason.
class OutputError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Writes the bytes to a temporary file beside the target and renames it over the target, so
// the target is either the whole new text or untouched. Raises OutputError.
void writeFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace tessaline::cli

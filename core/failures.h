// The two failures that carry a message meant for the user. The message is shown exactly as
// it is worded here, untranslated; any other exception is an unexpected error.
#pragma once

#include <stdexcept>
#include <string>

namespace tessaline {

// Raised by file intake and the file readers.
class InputError : public std::runtime_error {
  public:
    explicit InputError(const std::string& message) : std::runtime_error(message) {}
    std::string message() const { return what(); }
};

// Raised by the analysis when the loaded tables or the option values do not allow a run.
class ValidationProblem : public std::runtime_error {
  public:
    explicit ValidationProblem(const std::string& message) : std::runtime_error(message) {}
    std::string message() const { return what(); }
};

}  // namespace tessaline

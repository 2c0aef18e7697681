#pragma once

#include <functional>
#include <string>

#include "core/failures.h"

namespace tessaline::testing_support {

// The message of the InputError the action raises, or "(no error)".
inline std::string inputErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const InputError& error) {
        return error.what();
    }
    return "(no error)";
}

}  // namespace tessaline::testing_support

// A view controller owned the C++ way: letting it go destroys the controller, which ends its
// view and its engine. Both hosts (the Win32 runner and the Linux program) hold theirs so.
#pragma once

#include <memory>
#include <type_traits>

#include "engine/engine_api.h"

namespace tessaline {

struct ViewControllerDeleter {
    void operator()(EngineViewControllerRef controller) const {
        engineDestroyViewController(controller);
    }
};

using ViewController =
    std::unique_ptr<std::remove_pointer_t<EngineViewControllerRef>, ViewControllerDeleter>;

}  // namespace tessaline

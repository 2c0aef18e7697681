// The test engine's objects behind the opaque handles of the engine interface.
#pragma once

#include <windows.h>

#include <deque>
#include <memory>

#include "engine/engine_api.h"
#include "tests/hosts/windows/wine/test_registrar.h"

struct EngineMessenger {
    int unused = 0;
};

struct Engine {
    EngineMessenger messenger;
    std::deque<EnginePluginRegistrar> registrars;  // a deque keeps handed-out addresses valid
    EngineFrameCallback frameCallback = nullptr;
    void* frameUserData = nullptr;
};

struct EngineView {
    HWND window = nullptr;
    SIZE createdSize{};
};

struct EngineViewController {
    std::unique_ptr<Engine> engine;
    EngineView view;
    bool frameScheduled = false;
    UINT consumeNextMessage = 0;  // a top-level message the engine takes for itself, once
};

namespace tessaline::test {

// The value the engine gives as its result for a top-level message that it consumed.
inline constexpr LRESULT kConsumedMessageResult = 42;

// A plain child window for the controller's view, not yet embedded; null when it cannot be
// made.
HWND createViewWindow(EngineViewController& controller, int width, int height);

// Schedules one frame of the view, which is drawn from the message loop.
void scheduleFrame(EngineViewController& controller);

}  // namespace tessaline::test

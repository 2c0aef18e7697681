// The settings a host (the Windows runner, tessaline_app on Linux) starts the engine with,
// owning their texts: files in the "data" folder beside the executable and the arguments for
// the application's entry point.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/engine_api.h"

namespace tessaline {

struct OwnedEngineSettings {
    std::wstring assetsPath;
    std::wstring icuDataPath;
    std::wstring applicationLibraryPath;
    std::string entryPointName;  // empty: the library's default entry point
    std::vector<std::string> entryPointArguments;
};

// The settings for files in dataFolder (a path relative to the executable's folder), with
// the default entry point and no arguments.
OwnedEngineSettings engineSettingsFor(std::wstring_view dataFolder);

// The engine's view of the settings. It points into `settings` and into `argumentStorage`
// (filled here), so it is valid while both live unchanged; the further settings are all 0.
EngineSettings engineSettingsView(const OwnedEngineSettings& settings,
                                  std::vector<const char*>& argumentStorage);

}  // namespace tessaline

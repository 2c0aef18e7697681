// The platform plug-ins the application needs, registered with the engine.
#pragma once

#include "engine/engine_api.h"

namespace tessaline {

// Hands each plug-in the registrar the engine gives out under its name: secure storage
// first, then the URL opener.
void registerPlatformPlugins(EngineRef engine);

}  // namespace tessaline

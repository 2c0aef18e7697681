/*
 * Fetches a registrar per plug-in name from an already created engine and runs that plug-in's
 * registration.
 */
#include "hosts/shared/platform_plugins.h"

#include "engine/plugin_api.h"

namespace tessaline {

void registerPlatformPlugins(EngineRef engine) {
    registerSecureStoragePlugin(enginePluginRegistrar(engine, SECURE_STORAGE_PLUGIN_NAME));
    registerUrlOpenerPlugin(enginePluginRegistrar(engine, URL_OPENER_PLUGIN_NAME));
}

}  // namespace tessaline

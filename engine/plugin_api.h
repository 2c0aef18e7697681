/* The two platform plug-ins the application needs, each a library with one registration
 * function that takes the registrar the engine gives out under the plug-in's name. The host
 * registers them in this order: secure storage (the application's stored preferences), then
 * the URL opener (web addresses in the default browser). */
#ifndef TESSALINE_ENGINE_PLUGIN_API_H
#define TESSALINE_ENGINE_PLUGIN_API_H

#include "engine/engine_api.h"

#if defined(_WIN32)
#if defined(TESSALINE_SECURE_STORAGE_PLUGIN_IMPLEMENTATION)
#define TESSALINE_SECURE_STORAGE_PLUGIN_EXPORT __declspec(dllexport)
#else
#define TESSALINE_SECURE_STORAGE_PLUGIN_EXPORT __declspec(dllimport)
#endif
#if defined(TESSALINE_URL_OPENER_PLUGIN_IMPLEMENTATION)
#define TESSALINE_URL_OPENER_PLUGIN_EXPORT __declspec(dllexport)
#else
#define TESSALINE_URL_OPENER_PLUGIN_EXPORT __declspec(dllimport)
#endif
#else
#define TESSALINE_SECURE_STORAGE_PLUGIN_EXPORT __attribute__((visibility("default")))
#define TESSALINE_URL_OPENER_PLUGIN_EXPORT __attribute__((visibility("default")))
#endif

/* The names the plug-ins are registered under, fixed by each plug-in. */
#define SECURE_STORAGE_PLUGIN_NAME "SecureStoragePlugin"
#define URL_OPENER_PLUGIN_NAME "UrlOpenerPlugin"

#ifdef __cplusplus
extern "C" {
#endif

/* secure_storage_plugin.dll / libsecure_storage_plugin.so: a text store by key that the
 * application keeps preferences in. */
TESSALINE_SECURE_STORAGE_PLUGIN_EXPORT void registerSecureStoragePlugin(
    EnginePluginRegistrarRef registrar);

/* url_opener_plugin.dll / liburl_opener_plugin.so: opens a web address in the default browser. */
TESSALINE_URL_OPENER_PLUGIN_EXPORT void registerUrlOpenerPlugin(EnginePluginRegistrarRef registrar);

#ifdef __cplusplus
}
#endif

#endif /* TESSALINE_ENGINE_PLUGIN_API_H */

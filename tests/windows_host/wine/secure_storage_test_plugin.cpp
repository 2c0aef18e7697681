// Test build of secure_storage_plugin.dll: records its registration.
#include <string>

#include "tests/windows_host/wine/test_log.h"
#include "tests/windows_host/wine/test_registrar.h"
#include "windows_host/plugin_api.h"

// Appends one line with the registrar's name to the test log; a null registrar is logged as
// "(null)" instead of being dereferenced.
void registerSecureStoragePlugin(EnginePluginRegistrarRef registrar) {
    tessaline::test::appendTestLog(std::string("registerSecureStoragePlugin registrar=") +
                                   (registrar != nullptr ? registrar->name : "(null)"));
}

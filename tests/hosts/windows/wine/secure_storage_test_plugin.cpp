// Test build of secure_storage_plugin.dll: records its registration.
#include <string>

#include "engine/plugin_api.h"
#include "tests/hosts/windows/wine/test_log.h"
#include "tests/hosts/windows/wine/test_registrar.h"

// Logs the name of the registrar it is given, or "(null)", so a run's log shows which registrar
// reached this plug-in.
void registerSecureStoragePlugin(EnginePluginRegistrarRef registrar) {
    tessaline::test::appendTestLog(std::string("registerSecureStoragePlugin registrar=") +
                                   (registrar != nullptr ? registrar->name : "(null)"));
}

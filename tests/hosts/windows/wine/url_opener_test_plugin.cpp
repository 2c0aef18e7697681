// Test build of url_opener_plugin.dll: records its registration.
#include <string>

#include "engine/plugin_api.h"
#include "tests/hosts/windows/wine/test_log.h"
#include "tests/hosts/windows/wine/test_registrar.h"

// A null registrar is logged as "(null)" rather than dereferenced, so the log shows a missing
// handle as well as a wrong one.
void registerUrlOpenerPlugin(EnginePluginRegistrarRef registrar) {
    tessaline::test::appendTestLog(std::string("registerUrlOpenerPlugin registrar=") +
                                   (registrar != nullptr ? registrar->name : "(null)"));
}

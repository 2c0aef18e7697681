// The test engine's plug-in registrar. The test plug-ins read its name to record which
// registrar the host handed them; real plug-ins treat the registrar as opaque.
#pragma once

struct EnginePluginRegistrar {
    char name[64];
};

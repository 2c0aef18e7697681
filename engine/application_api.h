/* What the engine runs the application library with: its entry point and the context it
 * passes. The application library includes this header only; it links against nothing of the
 * engine's and reaches the plug-ins through the context.
 */
#ifndef TESSALINE_ENGINE_APPLICATION_API_H
#define TESSALINE_ENGINE_APPLICATION_API_H

#include <stdbool.h>

#include "engine/channel_api.h"

#if defined(_WIN32)
#define ENGINE_APPLICATION_EXPORT __declspec(dllexport)
#else
#define ENGINE_APPLICATION_EXPORT __attribute__((visibility("default")))
#endif

/* The entry point the engine runs when the settings name none. */
#define ENGINE_DEFAULT_ENTRY_POINT "tessalineMain"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct EngineApplicationContext EngineApplicationContext;

/* Valid from the entry point's call until the engine stops. */
struct EngineApplicationContext {
    /* The engine's view, a QWidget* for the Qt engine. A widget added to its layout fills
     * the view. Everything the application makes for the run belongs under it: the engine
     * deletes the view, and with it the application's objects, when it stops. */
    void* view;
    /* Sends message on channel; the handler's reply, if it gives one, goes to reply. False
     * when no plug-in answers the channel or the handler reports a failure. */
    bool (*send)(const EngineApplicationContext* context, const char* channel, const char* message,
                 EngineReplyFunction reply, void* replyTarget);
};

/* The application library's entry point, a C function the library exports. It gets the
 * settings' entry point arguments (arguments is NULL when there are none) and builds the
 * application in the context's view. Returns false when the application cannot start: the
 * engine then reports it and ends the host's event loop with exit code 1. */
typedef bool (*EngineEntryPoint)(int argumentCount, const char* const* arguments,
                                 const EngineApplicationContext* context);

#ifdef __cplusplus
}
#endif

#endif /* TESSALINE_ENGINE_APPLICATION_API_H */

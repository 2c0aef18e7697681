/* The UI engine's C interface: what a host program uses to run the application inside one of
 * its windows. The hosts link against it at load time: the Windows runner against
 * tessaline_engine.dll, the Linux program against libtessaline_engine.so (engine/, on Qt).
 * Plain C, so that any compiler can build either side.
 *
 * Handles are opaque. Native handles are untyped pointers: a window (HWND on Windows, a
 * QWidget* for the Qt engine) and a monitor (HMONITOR on Windows, a QScreen* for the Qt
 * engine). Every function is called on the host's UI thread.
 *
 * Ownership: the engine belongs to the caller until engineCreateViewController, which takes it
 * over whether or not it succeeds; from then on engineDestroyViewController stops and frees
 * the view and the engine together. An engine handle stays valid while its controller lives.
 */
#ifndef TESSALINE_ENGINE_ENGINE_API_H
#define TESSALINE_ENGINE_ENGINE_API_H

#include <stdbool.h>
#include <stdint.h>
#include <wchar.h>

#if defined(_WIN32)
#if defined(TESSALINE_ENGINE_IMPLEMENTATION)
#define TESSALINE_ENGINE_EXPORT __declspec(dllexport)
#else
#define TESSALINE_ENGINE_EXPORT __declspec(dllimport)
#endif
#else
#define TESSALINE_ENGINE_EXPORT __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef struct Engine* EngineRef;
typedef struct EngineMessenger* EngineMessengerRef;
typedef struct EngineViewController* EngineViewControllerRef;
typedef struct EngineView* EngineViewRef;
typedef struct EnginePluginRegistrar* EnginePluginRegistrarRef;

typedef void* EngineNativeWindow;  /* HWND on Windows; QWidget* for the Qt engine */
typedef void* EngineNativeMonitor; /* HMONITOR on Windows; QScreen* for the Qt engine */

/* The number of further integer settings; room for the engine to grow without a new layout. */
#define ENGINE_FURTHER_SETTING_COUNT 4

/* What the engine is started with. The paths are relative to the folder of the executable;
 * how they are resolved is the engine's. The engine copies what it keeps during engineCreate,
 * so the caller's texts need to live only for that call. */
typedef struct EngineSettings {
    const wchar_t* assetsPath;             /* the engine's asset bundle folder */
    const wchar_t* icuDataPath;            /* the Unicode data file */
    const wchar_t* applicationLibraryPath; /* the application library the engine runs */
    const char* entryPointName;            /* UTF-8; "" or NULL: the library's default entry */
    int entryPointArgumentCount;
    const char* const* entryPointArguments; /* UTF-8 texts; NULL when the count is 0 */
    int32_t furtherSettings[ENGINE_FURTHER_SETTING_COUNT]; /* all 0: the engine's defaults */
} EngineSettings;

/* Runs once, on the UI thread, after the engine has drawn its next frame. */
typedef void (*EngineFrameCallback)(void* userData);

/* An engine for the settings, or NULL when it cannot be made. */
TESSALINE_ENGINE_EXPORT EngineRef engineCreate(const EngineSettings* settings);

/* The channel that plug-ins send their messages through; the host itself sends nothing. */
TESSALINE_ENGINE_EXPORT EngineMessengerRef engineMessenger(EngineRef engine);

/* A view controller whose view is width × height physical pixels, or NULL when the view cannot
 * be made (the engine then reports "Failed to create view controller." on standard error).
 * Takes over the engine in both cases. */
TESSALINE_ENGINE_EXPORT EngineViewControllerRef engineCreateViewController(int width, int height,
                                                                           EngineRef engine);

/* The controller's view, or NULL when it has none. */
TESSALINE_ENGINE_EXPORT EngineViewRef engineViewOfController(EngineViewControllerRef controller);

/* The child window that shows the engine's drawing, for the host to embed. */
TESSALINE_ENGINE_EXPORT EngineNativeWindow engineWindowOfView(EngineViewRef view);

/* The registrar that the plug-in registered under pluginName receives; valid as long as the
 * engine. */
TESSALINE_ENGINE_EXPORT EnginePluginRegistrarRef enginePluginRegistrar(EngineRef engine,
                                                                       const char* pluginName);

/* The callback runs once when the next frame has been drawn; a later call replaces it. */
TESSALINE_ENGINE_EXPORT void engineSetNextFrameCallback(EngineRef engine,
                                                        EngineFrameCallback callback,
                                                        void* userData);

/* Schedules a frame even before any input. */
TESSALINE_ENGINE_EXPORT void engineForceRedraw(EngineViewControllerRef controller);

/* Offers a message of the host's top-level window to the engine first. True when the engine
 * consumed it, with the message's result in *result; false when the host handles it. On
 * Windows message, wparam and lparam are UINT, WPARAM and LPARAM, and *result an LRESULT. */
TESSALINE_ENGINE_EXPORT bool engineHandleTopLevelMessage(EngineViewControllerRef controller,
                                                         EngineNativeWindow window,
                                                         uint32_t message, uintptr_t wparam,
                                                         intptr_t lparam, intptr_t* result);

/* The engine reads the installed fonts again (after the system reports a change). */
TESSALINE_ENGINE_EXPORT void engineReloadSystemFonts(EngineRef engine);

/* The monitor's DPI; 96 means 100 %. */
TESSALINE_ENGINE_EXPORT uint32_t engineDpiForMonitor(EngineNativeMonitor monitor);

/* The engine's standard output and error follow a console that was created after start. */
TESSALINE_ENGINE_EXPORT void engineResyncOutputStreams(void);

/* Stops and frees the view and the engine. NULL is ignored. */
TESSALINE_ENGINE_EXPORT void engineDestroyViewController(EngineViewControllerRef controller);

#ifdef __cplusplus
}
#endif

#endif /* TESSALINE_ENGINE_ENGINE_API_H */

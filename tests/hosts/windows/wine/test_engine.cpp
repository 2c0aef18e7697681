// Test build of tessaline_engine.dll: the engine interface with a plain child window as its
// view. It records every call in the test log and can be told through the environment to fail
// (TESSALINE_TEST_ENGINE_FAIL = "engine" or "view").
// <shellscalingapi.h> needs <windows.h> first.
// clang-format off
#include <windows.h>
#include <shellscalingapi.h>
// clang-format on

#include <cstdio>
#include <cstring>
#include <string>

#include "tests/hosts/windows/wine/test_engine_state.h"
#include "tests/hosts/windows/wine/test_log.h"

namespace {

using tessaline::test::appendTestLog;
using tessaline::test::utf8;

// Calls of the operations that must happen a fixed number of times, logged when the engine
// stops; the top-level messages are only counted as offered or not.
struct CallCounts {
    int engineCreate = 0;
    int createViewController = 0;
    int setNextFrameCallback = 0;
    int forceRedraw = 0;
    int dpiForMonitor = 0;
    // Only whether this is above zero reaches the log, because the number of window messages can
    // differ from run to run.
    long offeredMessages = 0;
};
// Never reset, so it covers the whole life of the process. It is logged only when a view
// controller is destroyed; a run that fails before that leaves no "calls" line.
CallCounts calls;

// The returned length is 0 for a missing variable and at least the buffer size for a value that
// does not fit; neither counts as a request to fail. For "view" it is 4, and the texts are
// compared.
bool toldToFail(const char* what) {
    char value[32] = {};
    const DWORD length = GetEnvironmentVariableA("TESSALINE_TEST_ENGINE_FAIL", value, sizeof value);
    return length > 0 && length < sizeof value && std::strcmp(value, what) == 0;
}

// A null argument list is told apart from a given one, and a null entry point from an empty one,
// because the runs check exactly what the program passes.
void logSettings(const EngineSettings& settings) {
    appendTestLog(
        "engineCreate assets=" + utf8(settings.assetsPath) + " icu=" + utf8(settings.icuDataPath) +
        " library=" + utf8(settings.applicationLibraryPath) +
        " entry=" + (settings.entryPointName != nullptr ? settings.entryPointName : "(null)") +
        " arguments=" + std::to_string(settings.entryPointArgumentCount) +
        (settings.entryPointArguments == nullptr ? " list=none" : " list=given"));
    for (int index = 0; index < settings.entryPointArgumentCount; ++index) {
        appendTestLog(std::string("argument ") + settings.entryPointArguments[index]);
    }
}

// Whether text written to the C runtime's stream (which the engine's output uses) shows up
// in the process's console: the text is written, then looked for in the console's screen.
const char* streamTarget(FILE* stream, const std::string& marker) {
    std::fputs((marker + "\n").c_str(), stream);
    // Without the flush the text could still sit in the C runtime's buffer when the screen is
    // read.
    std::fflush(stream);
    // CONOUT$ opens the process's console even when the standard streams lead elsewhere. Without a
    // console it cannot be opened, and the answer is "other".
    HANDLE screen =
        CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    CONSOLE_SCREEN_BUFFER_INFO info{};
    std::wstring shown;
    if (screen != INVALID_HANDLE_VALUE && GetConsoleScreenBufferInfo(screen, &info)) {
        // Covers the rows from the top down to the cursor's: 80 columns with the cursor in row 2
        // give 80 * 3 = 240 characters.
        shown.resize(static_cast<std::size_t>(info.dwSize.X) * (info.dwCursorPosition.Y + 1));
        DWORD read = 0;
        ReadConsoleOutputCharacterW(screen, shown.data(), static_cast<DWORD>(shown.size()),
                                    COORD{0, 0}, &read);
        // If the read fails, `read` is still 0 and the text becomes empty.
        shown.resize(read);
    }
    if (screen != INVALID_HANDLE_VALUE) CloseHandle(screen);
    // The rows follow each other without line breaks, so a marker that wraps at the edge is still
    // found. Widening it character by character is enough for plain ASCII markers.
    return shown.find(std::wstring(marker.begin(), marker.end())) != std::wstring::npos ? "console"
                                                                                        : "other";
}

void logCalls() {
    appendTestLog("calls engineCreate=" + std::to_string(calls.engineCreate) +
                  " createViewController=" + std::to_string(calls.createViewController) +
                  " setNextFrameCallback=" + std::to_string(calls.setNextFrameCallback) +
                  " forceRedraw=" + std::to_string(calls.forceRedraw) +
                  " dpiForMonitor=" + std::to_string(calls.dpiForMonitor) +
                  " messagesOffered=" + (calls.offeredMessages > 0 ? "yes" : "no"));
}

}  // namespace

// The settings are logged before the failure is decided, so a run that is told to fail still shows
// what was passed. The caller holds the engine until it is given to engineCreateViewController.
EngineRef engineCreate(const EngineSettings* settings) {
    ++calls.engineCreate;
    if (settings != nullptr) logSettings(*settings);
    if (toldToFail("engine")) return nullptr;
    return new Engine;
}

EngineMessengerRef engineMessenger(EngineRef engine) { return &engine->messenger; }

// Takes over the engine whether or not it succeeds: on failure, deleting the controller deletes
// the engine too, so the caller must not use it after a null result.
EngineViewControllerRef engineCreateViewController(int width, int height, EngineRef engine) {
    ++calls.createViewController;
    appendTestLog("createViewController");
    auto controller = new EngineViewController{std::unique_ptr<Engine>(engine), {}};
    // When told to fail, no window is created at all, because the second condition is then not
    // evaluated.
    if (toldToFail("view") ||
        tessaline::test::createViewWindow(*controller, width, height) == nullptr) {
        std::fputs("Failed to create view controller.\n", stderr);
        delete controller;
        return nullptr;
    }
    return controller;
}

EngineViewRef engineViewOfController(EngineViewControllerRef controller) {
    return controller != nullptr ? &controller->view : nullptr;
}

EngineNativeWindow engineWindowOfView(EngineViewRef view) { return view->window; }

EnginePluginRegistrarRef enginePluginRegistrar(EngineRef engine, const char* pluginName) {
    appendTestLog(std::string("pluginRegistrar ") + pluginName);
    EnginePluginRegistrar& registrar = engine->registrars.emplace_back();
    // A name longer than the field is cut off but still ends with a null character.
    std::snprintf(registrar.name, sizeof registrar.name, "%s", pluginName);
    return &registrar;
}

// Only stores the callback and its data; a second call replaces the first.
void engineSetNextFrameCallback(EngineRef engine, EngineFrameCallback callback, void* userData) {
    ++calls.setNextFrameCallback;
    appendTestLog("setNextFrameCallback");
    engine->frameCallback = callback;
    engine->frameUserData = userData;
}

void engineForceRedraw(EngineViewControllerRef controller) {
    ++calls.forceRedraw;
    appendTestLog("forceRedraw");
    tessaline::test::scheduleFrame(*controller);
}

// Consumes a message only when it matches the one set in consumeNextMessage, where 0 means none;
// message 0 is refused first so that it cannot match that idle value. `result` is written only
// when true is returned.
bool engineHandleTopLevelMessage(EngineViewControllerRef controller, EngineNativeWindow,
                                 uint32_t message, uintptr_t, intptr_t, intptr_t* result) {
    ++calls.offeredMessages;
    if (message == 0 || message != controller->consumeNextMessage) return false;
    // Cleared so that one setting consumes one message; the next of the same kind goes back to the
    // program.
    controller->consumeNextMessage = 0;
    appendTestLog("consumed message " + std::to_string(message));
    *result = tessaline::test::kConsumedMessageResult;
    return true;
}

void engineReloadSystemFonts(EngineRef) { appendTestLog("reloadSystemFonts"); }

// Returns 0 when the monitor's DPI cannot be read, and logs "failed" in place of the number.
uint32_t engineDpiForMonitor(EngineNativeMonitor monitor) {
    ++calls.dpiForMonitor;
    UINT dpiX = 0;
    UINT dpiY = 0;
    const HRESULT status =
        GetDpiForMonitor(static_cast<HMONITOR>(monitor), MDT_EFFECTIVE_DPI, &dpiX, &dpiY);
    appendTestLog("dpiForMonitor " + (SUCCEEDED(status) ? std::to_string(dpiX) : "failed"));
    return SUCCEEDED(status) ? dpiX : 0;
}

// Each stream has its own marker, so the text of one cannot pass for the other's, whichever is
// checked first.
void engineResyncOutputStreams(void) {
    appendTestLog(std::string("resyncOutputStreams stdout=") +
                  streamTarget(stdout, "standard output reaches the console") +
                  " stderr=" + streamTarget(stderr, "standard error reaches the console"));
}

// A null controller is ignored and leaves no log line. Otherwise the counts are logged before
// anything is torn down.
void engineDestroyViewController(EngineViewControllerRef controller) {
    if (controller == nullptr) return;
    appendTestLog("destroyViewController");
    logCalls();
    // DestroyWindow sends its messages before it returns, so the window goes while the controller
    // still exists. Deleting the controller then deletes the engine it owns.
    if (controller->view.window != nullptr) DestroyWindow(controller->view.window);
    delete controller;
}

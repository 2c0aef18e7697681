// tessaline_app.exe: opens the application's window, runs the engine with the application
// library inside it, and ends when the window is closed.
#include <objbase.h>
#include <windows.h>

#include <memory>
#include <utility>

#include "hosts/shared/engine_settings.h"
#include "hosts/windows/command_line.h"
#include "hosts/windows/console.h"
#include "hosts/windows/win32_host_window.h"

namespace {

constexpr wchar_t kDataFolder[] = L"data";  // beside the executable
constexpr wchar_t kWindowTitle[] = L"Tessaline";
// Logical pixels at 100 %; the window scales them for its monitor.
constexpr tessaline::Win32Window::Point kWindowOrigin{10, 10};
constexpr tessaline::Win32Window::Size kWindowSize{1280, 720};
// The application's view needs this much to show its header's actions and the input panel.
constexpr tessaline::Win32Window::Size kMinimumClientSize{360, 480};

constexpr int kExitClosed = 0;
constexpr int kExitWindowFailed = 1;

// Ends when the quit message arrives. A failed GetMessageW (-1) is passed on like a message;
// the message is cleared first so that a failure never dispatches the previous one again.
void runMessageLoop() {
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) != 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
        message = MSG{};
    }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    tessaline::attachOrOpenConsole();
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

    tessaline::OwnedEngineSettings settings = tessaline::engineSettingsFor(kDataFolder);
    settings.entryPointArguments = tessaline::commandLineArguments();
    auto window = std::make_unique<tessaline::Win32HostWindow>(std::move(settings));
    window->setMinimumClientSize(kMinimumClientSize);
    if (!window->openWindow(kWindowTitle, kWindowOrigin, kWindowSize)) {
        window.reset();
        return kExitWindowFailed;
    }
    window->setQuitWhenClosed(true);
    runMessageLoop();

    CoUninitialize();
    window.reset();
    return kExitClosed;
}

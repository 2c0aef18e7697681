#include "hosts/windows/win32_host_window.h"

#include <utility>
#include <vector>

#include "hosts/shared/platform_plugins.h"

namespace tessaline {
namespace {

// The handles and message values the engine's plain-C interface carries have the sizes and
// signedness of the Windows types they stand for.
static_assert(sizeof(EngineNativeWindow) == sizeof(HWND));
static_assert(std::is_same_v<std::make_unsigned_t<WPARAM>, uintptr_t>);
static_assert(std::is_same_v<LPARAM, intptr_t> && std::is_same_v<LRESULT, intptr_t>);

void revealWindow(void* window) { static_cast<Win32HostWindow*>(window)->reveal(); }

}  // namespace

Win32HostWindow::Win32HostWindow(OwnedEngineSettings settings) : settings_(std::move(settings)) {}

Win32HostWindow::~Win32HostWindow() {
    viewController_.reset();
    engine_ = nullptr;
}

bool Win32HostWindow::startEngine(int width, int height) {
    std::vector<const char*> argumentStorage;
    const EngineSettings settings = engineSettingsView(settings_, argumentStorage);
    EngineRef engine = engineCreate(&settings);
    if (engine == nullptr) return false;
    // The controller takes the engine over, even when it fails.
    viewController_.reset(engineCreateViewController(width, height, engine));
    engine_ = viewController_ ? engine : nullptr;
    return engine_ != nullptr;
}

bool Win32HostWindow::onWindowCreated() {
    if (!Win32Window::onWindowCreated()) return false;
    const RECT client = clientRect();
    if (!startEngine(client.right - client.left, client.bottom - client.top)) return false;
    EngineViewRef view = engineViewOfController(viewController_.get());
    HWND content = view == nullptr ? nullptr : static_cast<HWND>(engineWindowOfView(view));
    if (content == nullptr) return false;

    registerPlatformPlugins(engine_);
    embedContent(content);
    engineSetNextFrameCallback(engine_, revealWindow, this);
    engineForceRedraw(viewController_.get());
    return true;
}

void Win32HostWindow::onWindowDestroyed() {
    if (viewController_) {
        viewController_.reset();
        engine_ = nullptr;
    }
    Win32Window::onWindowDestroyed();
}

LRESULT Win32HostWindow::handleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (viewController_) {
        intptr_t result = 0;
        if (engineHandleTopLevelMessage(viewController_.get(), window, message, wparam, lparam,
                                        &result)) {
            return result;
        }
    }
    if (message == WM_FONTCHANGE && viewController_) engineReloadSystemFonts(engine_);
    return Win32Window::handleMessage(window, message, wparam, lparam);
}

}  // namespace tessaline

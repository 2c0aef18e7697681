/*
 * Hosts the engine's view in a Qt window. Opening it places the window, starts the engine at the
 * size in physical pixels and puts the view's widget into the layout. The window is not shown
 * until the engine's next frame calls back, and closing it ends the event loop with exit code 0.
 */
#include "app/host_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>
#include <utility>
#include <vector>

#include "windows_host/platform_plugins.h"
#include "windows_host/window_scale.h"

namespace tessaline {
namespace {

// The engine hands back the pointer registered with the callback, which is the HostWindow itself.
void revealWindow(void* window) { static_cast<HostWindow*>(window)->reveal(); }

}  // namespace

HostWindow::HostWindow(OwnedEngineSettings settings) : settings_(std::move(settings)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

HostWindow::~HostWindow() {
    // The controller has taken the engine over, so engine_ is only borrowed and must not be used
    // after this reset.
    viewController_.reset();
    engine_ = nullptr;
}

bool HostWindow::open(const QString& title, QPoint origin, QSize size) {
    QScreen* screen = QGuiApplication::screenAt(origin);
    // An origin outside every screen falls back to the primary one.
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return false;
    setScreen(screen);
    setWindowTitle(title);
    setGeometry(QRect(origin, size));
    // The engine's view is sized in physical pixels, scaled as the Windows runner scales.
    const std::uint32_t dpi = engineDpiForMonitor(screen);
    if (!startEngine({scaledLength(size.width(), dpi), scaledLength(size.height(), dpi)})) {
        return false;
    }
    EngineViewRef view = engineViewOfController(viewController_.get());
    auto* content = view == nullptr ? nullptr : static_cast<QWidget*>(engineWindowOfView(view));
    if (content == nullptr) return false;

    registerPlatformPlugins(engine_);
    embedContent(content);
    // Registered before the redraw is forced, so that the frame it brings can reveal the window.
    engineSetNextFrameCallback(engine_, revealWindow, this);
    engineForceRedraw(viewController_.get());
    return true;
}

void HostWindow::reveal() { showNormal(); }

void HostWindow::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    QCoreApplication::exit(0);
}

bool HostWindow::startEngine(QSize physicalSize) {
    std::vector<const char*> argumentStorage;
    const EngineSettings settings = engineSettingsView(settings_, argumentStorage);
    EngineRef engine = engineCreate(&settings);
    if (engine == nullptr) return false;
    // The controller takes the engine over, even when it fails.
    viewController_.reset(
        engineCreateViewController(physicalSize.width(), physicalSize.height(), engine));
    // When the controller fails the engine has gone with it, so the pointer must not be kept.
    engine_ = viewController_ ? engine : nullptr;
    return engine_ != nullptr;
}

void HostWindow::embedContent(QWidget* content) {
    layout()->addWidget(content);
    content->setFocus();
}

}  // namespace tessaline

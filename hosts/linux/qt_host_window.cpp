/*
 * Hosts the engine's view inside a top-level Qt window. Opening it starts the engine at the
 * physical size of the view, registers the plug-ins, embeds the view's widget and requests a
 * frame, whose callback shows the window. Closing the window only ends the event loop; the engine
 * stops later, in the destructor.
 */
#include "hosts/linux/qt_host_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>
#include <utility>
#include <vector>

#include "hosts/shared/platform_plugins.h"
#include "hosts/shared/window_scale.h"

namespace tessaline {
namespace {

// The pointer must be the QtHostWindow that open() hands over with the callback.
void revealWindow(void* window) { static_cast<QtHostWindow*>(window)->reveal(); }

}  // namespace

QtHostWindow::QtHostWindow(OwnedEngineSettings settings) : settings_(std::move(settings)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

QtHostWindow::~QtHostWindow() {
    // Done while the QWidget base still exists, so the view ends before Qt deletes the window's
    // children.
    viewController_.reset();
    engine_ = nullptr;
}

bool QtHostWindow::open(const QString& title, QPoint origin, QSize size) {
    QScreen* screen = QGuiApplication::screenAt(origin);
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
    // Set before the redraw is forced, so that the frame it brings finds the callback in place.
    engineSetNextFrameCallback(engine_, revealWindow, this);
    engineForceRedraw(viewController_.get());
    return true;
}

void QtHostWindow::reveal() { showNormal(); }

void QtHostWindow::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    QCoreApplication::exit(0);
}

bool QtHostWindow::startEngine(QSize physicalSize) {
    // Holds the pointer array that the settings refer to, so it must outlive the engineCreate
    // call.
    std::vector<const char*> argumentStorage;
    const EngineSettings settings = engineSettingsView(settings_, argumentStorage);
    EngineRef engine = engineCreate(&settings);
    if (engine == nullptr) return false;
    // The controller takes the engine over, even when it fails.
    viewController_.reset(
        engineCreateViewController(physicalSize.width(), physicalSize.height(), engine));
    engine_ = viewController_ ? engine : nullptr;
    return engine_ != nullptr;
}

void QtHostWindow::embedContent(QWidget* content) {
    layout()->addWidget(content);
    content->setFocus();
}

}  // namespace tessaline

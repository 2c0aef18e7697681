// libtessaline_engine.so: the UI engine on Qt. It runs the application library inside a view
// widget that the host embeds in its top-level window, and carries the messages between the
// application and the platform plug-ins. It works inside the host's QApplication, on the UI
// thread only.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLibrary>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdio>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/application_api.h"

namespace {

// The DPI of a monitor at 100 %.
constexpr int kBaseDpi = 96;

void report(const QString& message) {
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

void reportNoViewController(const QString& reason) {
    report(reason);
    report(QStringLiteral("Failed to create view controller."));
}

}  // namespace

struct EngineMessenger {
    std::map<std::string, EngineChannelHandler, std::less<>> handlers;
};

namespace {

// The registrar handed to a plug-in: the part it knows, then the messenger it registers with.
struct Registrar : EnginePluginRegistrar {
    EngineMessenger* messenger = nullptr;
};

void setChannelHandler(EnginePluginRegistrarRef registrar, const char* channel,
                       EngineChannelHandler handler) {
    if (registrar == nullptr || channel == nullptr || handler == nullptr) return;
    static_cast<Registrar*>(registrar)->messenger->handlers[channel] = handler;
}

// The context handed to the application: the part it knows, then the messenger it sends on.
struct ApplicationContext : EngineApplicationContext {
    const EngineMessenger* messenger = nullptr;
};

bool sendOnChannel(const EngineApplicationContext* context, const char* channel,
                   const char* message, EngineReplyFunction reply, void* replyTarget) {
    if (context == nullptr || channel == nullptr || message == nullptr) return false;
    const auto& handlers = static_cast<const ApplicationContext*>(context)->messenger->handlers;
    const auto found = handlers.find(std::string_view(channel));
    return found != handlers.end() && found->second(message, reply, replyTarget);
}

}  // namespace

// The asset bundle and Unicode data paths of the settings are not kept: the application's
// assets are Qt resources inside its library, and Qt carries its own Unicode data.
struct Engine {
    QString applicationLibrary;  // absolute
    std::string entryPointName;  // never empty
    std::vector<std::string> arguments;
    EngineMessenger messenger;
    std::deque<Registrar> registrars;  // a deque keeps handed-out addresses valid
    EngineFrameCallback frameCallback = nullptr;
    void* frameUserData = nullptr;
};

// The view: the application's widgets fill it. Frames are drawn when a redraw is forced.
struct EngineView final : QWidget {
    EngineView(Engine& engine, EngineEntryPoint entryPoint)
        : engine_(engine), entryPoint_(entryPoint) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        context_.view = static_cast<QWidget*>(this);
        context_.send = sendOnChannel;
        context_.messenger = &engine.messenger;
        for (const std::string& argument : engine.arguments) {
            argumentTexts_.push_back(argument.c_str());
        }
        // The application starts from the event loop, once the host has registered the
        // plug-ins it reads its stored settings through.
        QMetaObject::invokeMethod(
            this, [this] { startApplication(); }, Qt::QueuedConnection);
    }

    void scheduleFrame() {
        if (frameScheduled_) return;
        frameScheduled_ = true;
        QMetaObject::invokeMethod(
            this, [this] { drawFrame(); }, Qt::QueuedConnection);
    }

  private:
    enum class Start { pending, running, failed };

    // Runs the entry point once; false when it failed. A failed start ends the host's event
    // loop with 1, so that a window waiting for its first frame is never left open.
    bool startApplication() {
        if (start_ == Start::pending) {
            const bool started =
                entryPoint_(static_cast<int>(argumentTexts_.size()),
                            argumentTexts_.empty() ? nullptr : argumentTexts_.data(), &context_);
            start_ = started ? Start::running : Start::failed;
            if (!started) {
                report(QStringLiteral("The application library could not start."));
                QCoreApplication::exit(1);
            }
        }
        return start_ == Start::running;
    }

    // Draws into an image rather than on screen: the host's window is still hidden before
    // the first frame, and a hidden widget gets no paint events.
    void drawFrame() {
        frameScheduled_ = false;
        if (!startApplication()) return;
        const qreal ratio = devicePixelRatioF();
        QImage frame(size() * ratio, QImage::Format_ARGB32_Premultiplied);
        frame.setDevicePixelRatio(ratio);
        render(&frame);
        // render() lays a hidden widget out with updates disabled, and a widget that the
        // application makes meanwhile (a layout that changes with the width) keeps them
        // disabled and is never painted; switching the view's updates off and on reaches it.
        // Widgets that disabled their own updates keep them off.
        setUpdatesEnabled(false);
        setUpdatesEnabled(true);
        if (engine_.frameCallback != nullptr) {
            const EngineFrameCallback callback = std::exchange(engine_.frameCallback, nullptr);
            callback(std::exchange(engine_.frameUserData, nullptr));
        }
    }

    Engine& engine_;
    EngineEntryPoint entryPoint_;
    ApplicationContext context_;
    std::vector<const char*> argumentTexts_;  // point into engine_.arguments
    Start start_ = Start::pending;
    bool frameScheduled_ = false;
};

struct EngineViewController {
    std::unique_ptr<Engine> engine;
    QPointer<EngineView> view;  // null once something else deleted it
};

EngineRef engineCreate(const EngineSettings* settings) {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        report(QStringLiteral("The engine needs the host's QApplication."));
        return nullptr;
    }
    if (settings == nullptr || settings->applicationLibraryPath == nullptr) return nullptr;
    auto engine = std::make_unique<Engine>();
    engine->applicationLibrary =
        QDir(QCoreApplication::applicationDirPath())
            .filePath(QString::fromWCharArray(settings->applicationLibraryPath));
    const bool named = settings->entryPointName != nullptr && settings->entryPointName[0] != 0;
    engine->entryPointName = named ? settings->entryPointName : ENGINE_DEFAULT_ENTRY_POINT;
    for (int index = 0;
         settings->entryPointArguments != nullptr && index < settings->entryPointArgumentCount;
         ++index) {
        engine->arguments.emplace_back(settings->entryPointArguments[index]);
    }
    return engine.release();
}

EngineMessengerRef engineMessenger(EngineRef engine) { return &engine->messenger; }

EngineViewControllerRef engineCreateViewController(int width, int height, EngineRef engine) {
    std::unique_ptr<Engine> owned(engine);
    if (owned == nullptr) return nullptr;
    if (!QFileInfo(owned->applicationLibrary).isFile()) {
        reportNoViewController(
            QStringLiteral("There is no application library at %1").arg(owned->applicationLibrary));
        return nullptr;
    }
    // The library stays loaded until the process ends: Qt may keep texts and resources of it
    // after the view is gone. Every symbol is bound now, so that a library that lacks one
    // fails here rather than when the symbol is first used.
    QLibrary library(owned->applicationLibrary);
    library.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    if (!library.load()) {
        reportNoViewController(
            QStringLiteral("Cannot load the application library: %1").arg(library.errorString()));
        return nullptr;
    }
    const auto entryPoint =
        reinterpret_cast<EngineEntryPoint>(library.resolve(owned->entryPointName.c_str()));
    if (entryPoint == nullptr) {
        reportNoViewController(
            QStringLiteral("The application library has no entry point %1: %2")
                .arg(QString::fromStdString(owned->entryPointName), owned->applicationLibrary));
        return nullptr;
    }
    auto* view = new EngineView(*owned, entryPoint);
    // The host gives physical pixels; Qt sizes widgets in logical ones.
    view->resize(QSize(width, height) / view->devicePixelRatioF());
    return new EngineViewController{std::move(owned), view};
}

EngineViewRef engineViewOfController(EngineViewControllerRef controller) {
    return controller != nullptr ? controller->view.data() : nullptr;
}

EngineNativeWindow engineWindowOfView(EngineViewRef view) { return static_cast<QWidget*>(view); }

EnginePluginRegistrarRef enginePluginRegistrar(EngineRef engine, const char*) {
    Registrar& registrar = engine->registrars.emplace_back();
    registrar.setChannelHandler = setChannelHandler;
    registrar.messenger = &engine->messenger;
    return &registrar;
}

void engineSetNextFrameCallback(EngineRef engine, EngineFrameCallback callback, void* userData) {
    engine->frameCallback = callback;
    engine->frameUserData = userData;
}

void engineForceRedraw(EngineViewControllerRef controller) {
    if (controller != nullptr && controller->view != nullptr) controller->view->scheduleFrame();
}

// The view is a child widget, and Qt hands it its own events: no message of the host's
// top-level window is the engine's.
bool engineHandleTopLevelMessage(EngineViewControllerRef, EngineNativeWindow, uint32_t, uintptr_t,
                                 intptr_t, intptr_t*) {
    return false;
}

// Qt has no public call that makes it read the installed fonts again, and no Linux desktop
// sends the host a message about them; the fonts Qt knows stay as they are.
void engineReloadSystemFonts(EngineRef) {}

uint32_t engineDpiForMonitor(EngineNativeMonitor monitor) {
    const auto* screen = static_cast<const QScreen*>(monitor);
    if (screen == nullptr) return kBaseDpi;
    return static_cast<uint32_t>(qRound(kBaseDpi * screen->devicePixelRatio()));
}

// The engine writes through the process's one C runtime, so its streams are the host's.
void engineResyncOutputStreams(void) {}

void engineDestroyViewController(EngineViewControllerRef controller) {
    if (controller == nullptr) return;
    delete controller->view.data();
    delete controller;
}

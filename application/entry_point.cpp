// The application library's entry point: the engine runs it inside its view, and it starts the
// application there. In this order: the toolkit, the language start-up (the remembered or the
// system's language), the one controller of the run with the remembered preferences (the
// switches of the options card) and the user's review store, then the window, which follows the
// system's light or dark setting.
// The stored values and opened addresses go through the platform plug-ins, reached over the
// engine's channels.
#include <QApplication>
#include <QLayout>
#include <QPointer>
#include <QWidget>
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "engine/application_api.h"
#include "engine/plugins/plugin_channels.h"
#include "platform/memory/heap_policy.h"
#include "session/make_task_runner.h"
#include "ui/event_loop_post.h"
#include "ui/files/file_dialogs.h"
#include "ui/languages/language_service.h"
#include "ui/preferences/remembered_options.h"
#include "ui/preferences/review_store_location.h"
#include "ui/shell/main_view.h"
#include "ui/theme/system_color_scheme.h"
#include "ui/theme/text_styles.h"
#include "ui/update/qt_http_client.h"
#include "ui/update/update_checker.h"
#include "ui/update/url_opener.h"

namespace tessaline {
namespace {

namespace channels = plugin_channels;

void keepReply(void* target, const char* reply) {
    *static_cast<std::optional<QString>*>(target) = QString::fromUtf8(reply);
}

// The key-value store the secure storage plug-in serves.
class PluginStore final : public KeyValueStore {
  public:
    explicit PluginStore(const EngineApplicationContext& context) : context_(context) {}

    std::optional<QString> read(const QString& key) override {
        std::optional<QString> value;
        const std::string message = channels::storageReadMessage(key.toStdString());
        if (!context_.send(&context_, channels::kSecureStorage, message.c_str(), keepReply,
                           &value)) {
            throw StoreError("the secure storage could not be read");
        }
        return value;
    }

    void write(const QString& key, const QString& value) override {
        const std::string message =
            channels::storageWriteMessage(key.toStdString(), value.toStdString());
        if (!context_.send(&context_, channels::kSecureStorage, message.c_str(), nullptr,
                           nullptr)) {
            throw StoreError("the secure storage could not be written");
        }
    }

  private:
    const EngineApplicationContext& context_;
};

// Addresses opened by the URL opener plug-in.
class PluginUrlOpener final : public UrlOpener {
  public:
    explicit PluginUrlOpener(const EngineApplicationContext& context) : context_(context) {}

    void open(const QUrl& url) override {
        context_.send(&context_, channels::kUrlOpener, url.toEncoded().constData(), nullptr,
                      nullptr);
    }

  private:
    const EngineApplicationContext& context_;
};

// Everything of one run. It belongs to the engine's view, which deletes it when the engine
// stops.
class Application final : public QObject {
  public:
    Application(QWidget* view, const EngineApplicationContext& context)
        : QObject(view), store_(context), urls_(context) {
        // One look on every platform: the theme draws every control itself.
        QApplication::setStyle(QStringLiteral("Fusion"));
        installInterfaceFonts();
        language_.start(&store_, systemPreferredLocales());
        runner_ = makeTaskRunner(postToQtEventLoop());
        controller_ = std::make_unique<AppController>(*runner_);
        preferences_ = std::make_unique<RememberedOptions>(*controller_, &store_);
        // A store that cannot be opened leaves the run without decisions; the window says why.
        if (const auto reviewStore = reviewStoreAtStart())
            controller_->useReviewStore(*reviewStore);
        window_ = new MainView(*controller_, language_, dialogs_, &updates_, colorScheme_.isDark(),
                               &urls_);
        connect(&colorScheme_, &SystemColorScheme::changed, window_, &MainView::setDarkTheme);
        view->layout()->addWidget(window_);
    }

    // The window goes first: it reads everything below while it lives.
    ~Application() override { delete window_.data(); }

  private:
    PluginStore store_;
    PluginUrlOpener urls_;
    LanguageService language_;
    std::unique_ptr<TaskRunner> runner_;
    std::unique_ptr<AppController> controller_;
    std::unique_ptr<RememberedOptions> preferences_;  // goes before the controller
    QtHttpClient http_;
    UpdateChecker updates_{http_};
    PlatformFileDialogs dialogs_{&store_};
    SystemColorScheme colorScheme_;
    QPointer<MainView> window_;  // a child of the view, beside this object
};

}  // namespace
}  // namespace tessaline

// The default entry point (ENGINE_DEFAULT_ENTRY_POINT). The arguments are not used.
extern "C" ENGINE_APPLICATION_EXPORT bool tessalineMain(int, const char* const*,
                                                        const EngineApplicationContext* context) {
    if (context == nullptr || context->view == nullptr) return false;
    tessaline::keepHeapTop();
    try {
        new tessaline::Application(static_cast<QWidget*>(context->view), *context);
        return true;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "The application could not start: %s\n", error.what());
        return false;
    }
}

static_assert(std::is_same_v<decltype(&tessalineMain), EngineEntryPoint>);

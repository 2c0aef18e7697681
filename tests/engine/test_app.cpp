// A stand-in for app.so that tells on standard output what the engine and tessaline_app did:
// the arguments it was started with, the view's size, a round trip through each plug-in's
// channel, whether its first paint came while the window was hidden, and the window once
// shown; then it closes the window, and reports the end of the view. Started with the
// argument "--refuse-start", its entry point fails instead.
#include <QDesktopServices>
#include <QLayout>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <cstdio>
#include <optional>
#include <string>

#include "engine/application_api.h"
#include "engine/plugins/plugin_channels.h"

namespace {

namespace channels = tessaline::plugin_channels;

void tell(const QString& line) {
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

QString sizeText(QSize size) {
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

void keepReply(void* target, const char* reply) {
    *static_cast<std::optional<QString>*>(target) = QString::fromUtf8(reply);
}

void storageRoundTrip(const EngineApplicationContext& context) {
    const std::string write = channels::storageWriteMessage("test.key", "stored value");
    const std::string read = channels::storageReadMessage("test.key");
    std::optional<QString> value;
    const bool written =
        context.send(&context, channels::kSecureStorage, write.c_str(), nullptr, nullptr);
    const bool readBack =
        context.send(&context, channels::kSecureStorage, read.c_str(), keepReply, &value);
    tell(written && readBack && value ? "storage " + *value : QStringLiteral("storage failed"));
}

// Receives the addresses of the test's own scheme that the URL opener plug-in opens.
class UrlRecorder final : public QObject {
    Q_OBJECT
  public slots:
    void open(const QUrl& url) { tell("opened " + url.toString()); }
};

void urlOpenerRoundTrip(const EngineApplicationContext& context) {
    UrlRecorder recorder;
    QDesktopServices::setUrlHandler(QStringLiteral("tessaline-test"), &recorder, "open");
    if (!context.send(&context, channels::kUrlOpener, "tessaline-test:ping", nullptr, nullptr)) {
        tell(QStringLiteral("url opener failed"));
    }
    QDesktopServices::unsetUrlHandler(QStringLiteral("tessaline-test"));
}

class Probe final : public QWidget {
  public:
    ~Probe() override { tell(QStringLiteral("view deleted")); }

  protected:
    void paintEvent(QPaintEvent*) override {
        if (painted_) return;
        painted_ = true;
        tell(window()->isVisible() ? QStringLiteral("first paint: window shown")
                                   : QStringLiteral("first paint: window hidden"));
    }

    void showEvent(QShowEvent*) override {
        if (shown_) return;
        shown_ = true;
        QWidget* shownWindow = window();
        const QRect frame = shownWindow->geometry();
        tell(QStringLiteral("shown %1 the first paint: window %2,%3 %4, ratio %5")
                 .arg(painted_ ? QStringLiteral("after") : QStringLiteral("before"))
                 .arg(frame.x())
                 .arg(frame.y())
                 .arg(sizeText(frame.size()))
                 .arg(shownWindow->devicePixelRatioF()));
        QTimer::singleShot(0, shownWindow, &QWidget::close);
    }

  private:
    bool painted_ = false;
    bool shown_ = false;
};

}  // namespace

extern "C" ENGINE_APPLICATION_EXPORT bool tessalineMain(int argumentCount,
                                                        const char* const* arguments,
                                                        const EngineApplicationContext* context) {
    bool refuse = false;
    for (int index = 0; index < argumentCount; ++index) {
        tell(QStringLiteral("argument [%1]").arg(QString::fromUtf8(arguments[index])));
        refuse = refuse || std::string(arguments[index]) == "--refuse-start";
    }
    if (refuse) return false;
    auto* view = static_cast<QWidget*>(context->view);
    tell("view " + sizeText(view->size()));
    storageRoundTrip(*context);
    urlOpenerRoundTrip(*context);
    view->layout()->addWidget(new Probe);
    return true;
}

#include "test_app.moc"

// Renders the main states of the window offscreen to PNG files, so the interface can be looked
// at without a display: tessaline_screenshots OUTDIR (scripts/screenshots sets the offscreen
// platform and test mode, in which loads and runs finish at once).
#include <QApplication>
#include <QDir>
#include <QTextStream>
#include <functional>

#include "core/controller/make_task_runner.h"
#include "ui/event_loop_post.h"
#include "ui/files/file_dialogs.h"
#include "ui/languages/language_service.h"
#include "ui/shell/app_window.h"
#include "ui/shell/home_screen.h"
#include "ui/theme/text_styles.h"

namespace tessaline {
namespace {

constexpr QSize kWide(1280, 860);
constexpr QSize kNarrow(720, 960);

// No dialog is ever shown here.
class NoDialogs final : public FileDialogs {
  public:
    std::optional<QString> chooseTableFile(QWidget*) override { return std::nullopt; }
    std::optional<QString> chooseSavePath(QWidget*, const QString&) override {
        return std::nullopt;
    }
};

// Handling one event can post another, so a single pass may leave work behind. The fixed five
// rounds also end when something keeps posting events.
void settle() {
    for (int round = 0; round < 5; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// One picture to take: how the window is set up, and what prepare does once it is shown and
// settled.
struct Shot {
    const char* file;
    QSize size;
    bool dark;
    const char* language;
    std::function<void(AppController&, AppWindow&)> prepare;
};

// The events of the load are handled before the run is asked for, because the run goes ahead only
// if it is enabled by then. The events of the run itself are left to the settle that follows
// prepare.
void runSample(AppController& controller, AppWindow& window) {
    controller.loadSample();
    settle();
    window.homeScreen()->runIfEnabled();
}

}  // namespace
}  // namespace tessaline

int main(int argc, char** argv) {
    using namespace tessaline;
    QApplication application(argc, argv);
    // Checked after QApplication is made, which takes its own options, such as -platform, out of
    // argc and argv.
    if (argc != 2) {
        QTextStream(stderr) << "usage: tessaline_screenshots OUTDIR\n";
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    // Makes missing parent folders too. If it fails, saving the first picture fails and ends the
    // program with 1.
    QDir().mkpath(out.path());
    QApplication::setStyle(QStringLiteral("Fusion"));
    installInterfaceFonts();

    const std::vector<Shot> shots{
        {"01-empty.png", kWide, false, "en", [](AppController&, AppWindow&) {}},
        {"02-sample-loaded.png", kWide, false, "en",
         [](AppController& controller, AppWindow&) { controller.loadSample(); }},
        {"03-results-wide.png", kWide, false, "en", runSample},
        {"04-results-page-narrow.png", kNarrow, false, "en", runSample},
        {"05-error-banner.png", kNarrow, false, "en",
         [](AppController& controller, AppWindow&) {
             controller.loadSample();
             controller.loadFile("pay", "", "payments.csv");
         }},
        {"06-dark-results.png", kWide, true, "en", runSample},
        {"07-dark-empty-narrow.png", kNarrow, true, "en", [](AppController&, AppWindow&) {}},
        {"08-right-to-left.png", kWide, false, "ar", runSample},
    };
    int written = 0;
    for (const Shot& shot : shots) {
        // Each picture gets its own language service, controller and window, so nothing loaded for
        // one shows up in the next. The window is declared last and so destroyed first, while the
        // objects it was given still live.
        LanguageService language;
        // Without a store no remembered language comes in; the one named by the shot is the only
        // one offered.
        language.start(nullptr, {QString::fromLatin1(shot.language)});
        const auto runner = makeTaskRunner(postToQtEventLoop());
        AppController controller(*runner);
        NoDialogs dialogs;
        AppWindow window(controller, language, dialogs, nullptr, shot.dark);
        window.resize(shot.size);
        window.show();
        settle();
        shot.prepare(controller, window);
        settle();
        const QString path = out.filePath(QString::fromLatin1(shot.file));
        // The first picture that cannot be written stops the rest; those already saved stay.
        if (!window.grab().save(path)) {
            QTextStream(stderr) << "could not write " << path << '\n';
            return 1;
        }
        ++written;
    }
    QTextStream(stdout) << written << " screenshots in " << out.path() << '\n';
    return 0;
}

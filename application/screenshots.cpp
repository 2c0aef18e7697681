// Renders the main states of the window offscreen to PNG files, so the interface can be looked
// at without a display: tessaline_screenshots OUTDIR (scripts/screenshots sets the offscreen
// platform and test mode, in which loads and runs finish at once). Beside the main states, the
// results in every interface language with the "Update" button shown, the narrow layout in the
// longest languages and in the right-to-left ones, and the update dialog.
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QPushButton>
#include <QTextStream>
#include <functional>
#include <string>

#include "session/make_task_runner.h"
#include "ui/event_loop_post.h"
#include "ui/files/file_dialogs.h"
#include "ui/languages/language_service.h"
#include "ui/languages/languages.h"
#include "ui/shell/home_screen.h"
#include "ui/shell/main_view.h"
#include "ui/theme/text_styles.h"
#include "ui/update/update_checker.h"
#include "ui/update/url_opener.h"

namespace tessaline {
namespace {

constexpr QSize kWide(1280, 860);
constexpr QSize kNarrow(720, 960);
constexpr QSize kNarrowest(360, 720);  // the window's minimum width

// No dialog is ever shown here.
class NoDialogs final : public FileDialogs {
  public:
    std::optional<QString> chooseTableFile(QWidget*) override { return std::nullopt; }
    std::optional<QString> chooseSavePath(QWidget*, const QString&) override {
        return std::nullopt;
    }
};

// Answers the version file with a newer version at once.
class NewerVersionServer final : public HttpClient {
  public:
    void get(const HttpRequest&, ResponseHandler done) override {
        done(HttpResponse{200, QByteArrayLiteral("1.0.4")});
    }
};

// Opens nothing.
class NoUrls final : public UrlOpener {
  public:
    void open(const QUrl&) override {}
};

void settle() {
    for (int round = 0; round < 5; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

struct Shot {
    std::string file;
    QSize size;
    bool dark;
    std::string language;
    std::function<void(AppController&, MainView&)> prepare;
    bool updateOffered = false;
    bool dialogOnly = false;  // the update dialog instead of the window
};

void runSample(AppController& controller, MainView& window) {
    controller.loadSample();
    settle();
    window.homeScreen()->runIfEnabled();
}

void loadSample(AppController& controller, MainView&) { controller.loadSample(); }

void openUpdateDialog(AppController&, MainView& window) {
    if (auto* button = window.findChild<QPushButton*>(QStringLiteral("updateButton")))
        button->click();
}

// What is drawn: the window, or the update dialog when it is asked for and open.
QWidget* shown(const Shot& shot, MainView& window) {
    if (!shot.dialogOnly) return &window;
    return window.findChild<QDialog*>(QStringLiteral("updateDialog"));
}

std::vector<Shot> languageShots() {
    std::vector<Shot> shots;
    for (const Language& language : supportedLanguages()) {
        const std::string code(language.code);
        shots.push_back({"lang-" + code + "-results.png", kWide, false, code, runSample, true});
    }
    // The longest texts, and the mirrored layouts, in the narrow layout too.
    for (const std::string code : {"de", "ru", "sw", "ar", "ur"}) {
        shots.push_back(
            {"lang-" + code + "-narrow-input.png", kNarrow, false, code, loadSample, true});
        shots.push_back({"lang-" + code + "-narrow-results.png", kNarrow, false, code, runSample});
        shots.push_back(
            {"lang-" + code + "-narrowest.png", kNarrowest, false, code, loadSample, true});
    }
    for (const std::string code : {"en", "de", "ar", "ur"})
        shots.push_back(
            {"update-dialog-" + code + ".png", kWide, false, code, openUpdateDialog, true, true});
    return shots;
}

}  // namespace
}  // namespace tessaline

int main(int argc, char** argv) {
    using namespace tessaline;
    QApplication application(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "usage: tessaline_screenshots OUTDIR\n";
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(out.path());
    QApplication::setStyle(QStringLiteral("Fusion"));
    installInterfaceFonts();

    std::vector<Shot> shots{
        {"01-empty.png", kWide, false, "en", [](AppController&, MainView&) {}},
        {"02-sample-loaded.png", kWide, false, "en",
         [](AppController& controller, MainView&) { controller.loadSample(); }},
        {"03-results-wide.png", kWide, false, "en", runSample},
        {"04-results-page-narrow.png", kNarrow, false, "en", runSample},
        {"05-error-banner.png", kNarrow, false, "en",
         [](AppController& controller, MainView&) {
             controller.loadSample();
             controller.loadFile("pay", "", "payments.csv");
         }},
        {"06-dark-results.png", kWide, true, "en", runSample},
        {"07-dark-empty-narrow.png", kNarrow, true, "en", [](AppController&, MainView&) {}},
        {"08-right-to-left.png", kWide, false, "ar", runSample},
        // A result made in the wide layout, then the window narrowed: the panel offers it.
        {"09-narrow-show-results.png", kNarrow, false, "en",
         [](AppController& controller, MainView& window) {
             window.resize(kWide);
             runSample(controller, window);
             settle();
             window.resize(kNarrow);
         }},
        {"10-column-to-choose.png", kWide, false, "en",
         [](AppController& controller, MainView&) {
             controller.loadSample();
             controller.setOption("vendor", "");
         }},
    };
    for (Shot& shot : languageShots()) shots.push_back(std::move(shot));
    int written = 0;
    for (const Shot& shot : shots) {
        LanguageService language;
        language.start(nullptr, {QString::fromStdString(shot.language)});
        const auto runner = makeTaskRunner(postToQtEventLoop());
        AppController controller(*runner);
        NoDialogs dialogs;
        NewerVersionServer server;
        UpdateSource source = defaultUpdateSource();
        source.installerSuffix = QStringLiteral("-setup.exe");  // so the check runs here too
        UpdateChecker updates(server, source);
        NoUrls urls;
        MainView window(controller, language, dialogs, shot.updateOffered ? &updates : nullptr,
                        shot.dark, &urls);
        window.resize(shot.size);
        window.show();
        settle();
        shot.prepare(controller, window);
        settle();
        const QString path = out.filePath(QString::fromStdString(shot.file));
        QWidget* drawn = shown(shot, window);
        if (drawn == nullptr || !drawn->grab().save(path)) {
            QTextStream(stderr) << "could not write " << path << '\n';
            return 1;
        }
        ++written;
    }
    QTextStream(stdout) << written << " screenshots in " << out.path() << '\n';
    return 0;
}

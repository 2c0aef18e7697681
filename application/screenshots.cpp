// Renders the main states of the window offscreen to PNG files, so the interface can be looked
// at without a display: tessaline_screenshots OUTDIR (scripts/screenshots sets the offscreen
// platform and test mode, in which loads and runs finish at once). Beside the main states, the
// result table (sorted with a row picked, scrolled, searched, a pair opened) at the sizes it is
// used at most, the results in every interface language with the "Update" button shown, the
// narrow layout in the longest languages and in the right-to-left ones, the update dialog,
// thorough checks switched on and offered by a result, and the review: pairs with decisions
// (one hidden as not a duplicate), the status menu, the dialogs of the recovered amount and of
// a pair's history, each in a review store of its own in a temporary folder.
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <functional>
#include <string>

#include "analysis/thorough/checks.h"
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
// The small laptop screen and the small window the result table is looked at in.
constexpr QSize kLaptop(1280, 720);
constexpr QSize kSmall(900, 700);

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
    bool dialogOnly = false;              // the update dialog instead of the window
    const char* dialog = "updateDialog";  // the dialog drawn when dialogOnly
};

void runSample(AppController& controller, MainView& window) {
    controller.loadSample();
    settle();
    window.homeScreen()->runIfEnabled();
}

void loadSample(AppController& controller, MainView&) { controller.loadSample(); }

// A ledger of 240 payments in which every second one repeats the one before: 120 pairs, more
// than the table shows at once, of two grades.
std::string repeatingLedger() {
    std::string csv = "vendor,invoice,date,amount\n";
    for (int i = 0; i < 120; ++i) {
        const std::string vendor = "Vendor " + std::to_string(1000 + (i * 37) % 500);
        const std::string amount = std::to_string(100 + (i * 7919) % 90000) + ".50";
        const std::string day = std::to_string(10 + i % 18);
        const std::string line = "," + std::string("2026-03-") + day + "," + amount + "\n";
        csv += vendor + ",INV-" + std::to_string(i) + line;
        csv += vendor + (i % 3 == 0 ? " Ltd" : "") + ",INV-" + std::to_string(i) +
               (i % 2 == 0 ? "" : "-A") + line;
    }
    return csv;
}

void runLedger(AppController& controller, MainView& window) {
    controller.loadFile("pay", repeatingLedger(), "ledger.csv");
    settle();
    window.homeScreen()->runIfEnabled();
}

// Four series of weekly bills, each of one amount, over six weeks, and two bills paid twice:
// the standard rules flag the weeks of each series as pairs, which thorough checks leave out,
// so the results offer them.
std::string recurringLedger() {
    const std::pair<const char*, const char*> series[] = {{"Cedar Office", "212.10"},
                                                          {"Delta Cleaning", "640.00"},
                                                          {"Harbor Security", "1180.00"},
                                                          {"Lumen Utilities", "455.25"}};
    std::string csv = "vendor,invoice,date,amount\n";
    int first = 2;  // the series start on 2 March and the days after
    for (const auto& [vendor, amount] : series) {
        for (int week = 0; week < 6; ++week) {
            const int day = first + 7 * week;
            const std::string date =
                day <= 31 ? "2026-03-" + std::string(day < 10 ? "0" : "") + std::to_string(day)
                          : "2026-04-0" + std::to_string(day - 31);
            csv += std::string(vendor) + ",B-" + std::to_string(100 + week) + "," + date + "," +
                   amount + "\n";
        }
        ++first;
    }
    csv +=
        "Northwind Traders,INV-2041,2026-03-02,4820.00\n"
        "Northwind Traders Inc,INV2041,2026-03-19,4820.00\n"
        "Atlas Supplies Ltd,7781,2026-03-05,1290.50\n"
        "Atlas Supplies,7781,2026-03-05,1290.50\n";
    return csv;
}

void runRecurring(AppController& controller, MainView& window) {
    controller.loadFile("pay", recurringLedger(), "recurring.csv");
    settle();
    window.homeScreen()->runIfEnabled();
}

// The table sorted by amount, largest first, with its second row picked.
void sortAndPick(AppController& controller, MainView& window) {
    runSample(controller, window);
    settle();
    controller.sortByColumn(4);
    controller.sortByColumn(4);
    settle();
    controller.selectRow(controller.visibleRowIndices().at(1));
}

// The results panel scrolled to its end, where the table is.
void scrollResultsToTheEnd(MainView& window) {
    for (auto* panel : window.findChildren<QScrollArea*>(QStringLiteral("resultsContent")))
        panel->verticalScrollBar()->setValue(panel->verticalScrollBar()->maximum());
}

// The input column scrolled to its end, where the options end and the run button is.
void scrollInputToTheEnd(MainView& window) {
    for (auto* panel : window.findChildren<QScrollArea*>(QStringLiteral("inputPanel")))
        panel->verticalScrollBar()->setValue(panel->verticalScrollBar()->maximum());
}

// The same ledger with a bill re-keyed, one paid under another vendor record, one paid again
// with tax, a reversal and an invoice paid in lines, through thorough checks: findings of
// their rules, and notes of what they left out.
void runRecurringThoroughly(AppController& controller, MainView& window) {
    controller.loadFile("pay",
                        recurringLedger() +
                            "Orchid Print,INV-10O5,2026-03-09,380.40\n"
                            "Orchid Print,INV-1005,2026-04-20,380.40\n"
                            "Keystone Freight,KF-2026-31077,2026-03-10,2210.00\n"
                            "KF Logistics,KF-2026-31077,2026-03-24,2210.00\n"
                            "Juniper Foods,JF-88120,2026-03-11,1000.00\n"
                            "Juniper Foods,JF-88120,2026-03-30,1200.00\n"
                            "Redwood Rentals,RR-5501,2026-03-12,900.00\n"
                            "Redwood Rentals,RR-5501,2026-03-13,-900.00\n"
                            "Redwood Rentals,RR-5501,2026-03-16,900.00\n"
                            "Bolt Co,B-7781,2026-03-18,3.00\nBolt Co,B-7781,2026-03-18,3.00\n"
                            "Bolt Co,B-7781,2026-03-18,3.00\nBolt Co,B-7781,2026-03-18,3.00\n",
                        "recurring.csv");
    controller.setOption(std::string(kChecksOption), std::string(kThoroughChecks));
    settle();
    window.homeScreen()->runIfEnabled();
}

// Thorough checks on, with the options card's end in view.
void switchOnScrolled(AppController& controller, MainView& window) {
    controller.loadSample();
    controller.setOption(std::string(kChecksOption), std::string(kThoroughChecks));
    settle();
    scrollInputToTheEnd(window);
}

// The panel scrolled down to the table, and the table's rows a third of the way down.
void scrollThroughTable(AppController& controller, MainView& window) {
    runLedger(controller, window);
    settle();
    scrollResultsToTheEnd(window);
    for (auto* table : window.findChildren<QTableView*>(QStringLiteral("resultTable")))
        table->verticalScrollBar()->setValue(table->verticalScrollBar()->maximum() / 3);
}

// The events of the next milliseconds, for what fades in.
void waitFor(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// The panel scrolled down to the table, searched, its field's clear button faded in.
void searchRows(AppController& controller, MainView& window) {
    runSample(controller, window);
    settle();
    scrollResultsToTheEnd(window);
    for (auto* field : window.findChildren<QLineEdit*>(QStringLiteral("searchField")))
        if (field->isVisible()) field->setText(QStringLiteral("atlas"));
    settle();
    waitFor(400);
}

void openPair(AppController& controller, MainView& window) {
    runSample(controller, window);
    settle();
    controller.selectRow(2);
    settle();
    if (auto* table = window.findChild<QTableView*>(QStringLiteral("resultTable"))) {
        table->setFocus();
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(table, &enter);
    }
}

// A review store of its own for each shot that uses one, in a folder removed at the end.
void useFreshReviewStore(AppController& controller) {
    static QTemporaryDir folder;
    static int made = 0;
    const QString path = folder.filePath(QStringLiteral("decisions-%1.sqlite").arg(++made));
    controller.useReviewStore(path.toStdString());
}

// The sample's result with a decision on three of its four pairs: confirmed, recovered (with a
// note) and not a duplicate, which hides its pair.
void reviewSample(AppController& controller, MainView& window) {
    useFreshReviewStore(controller);
    controller.loadSample();
    settle();
    window.homeScreen()->runIfEnabled();
    settle();
    controller.decideOnRow(0, ReviewStatus::confirmed, "", std::nullopt);
    controller.decideOnRow(1, ReviewStatus::recovered, "Credit note CN-2291", 129050);
    controller.decideOnRow(3, ReviewStatus::dismissed, "Two deliveries", std::nullopt);
}

// The same with the hidden pair shown, the panel scrolled down to the table.
void reviewSampleShown(AppController& controller, MainView& window) {
    reviewSample(controller, window);
    controller.setShowDismissed(true);
    settle();
    scrollResultsToTheEnd(window);
}

// The status menu of the table's second row, asked for with the Menu key.
void openMenuOfSecondRow(AppController& controller, MainView& window) {
    settle();
    scrollResultsToTheEnd(window);
    controller.selectRow(1);
    settle();
    if (auto* table = window.findChild<QTableView*>(QStringLiteral("resultTable"))) {
        table->setFocus();
        QKeyEvent menuKey(QEvent::KeyPress, Qt::Key_Menu, Qt::NoModifier);
        QCoreApplication::sendEvent(table, &menuKey);
    }
}

void openStatusMenu(AppController& controller, MainView& window) {
    reviewSample(controller, window);
    openMenuOfSecondRow(controller, window);
}

// Chooses the action of the open menu.
void chooseInMenu(const char* action) {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr) return;
    QAction* chosen = menu->findChild<QAction*>(QString::fromLatin1(action));
    menu->close();
    if (chosen) chosen->trigger();
}

// A pair's history: confirmed, a note added, then recovered.
void openHistory(AppController& controller, MainView& window) {
    reviewSample(controller, window);
    controller.decideOnRow(1, ReviewStatus::confirmed, "", std::nullopt);
    controller.decideOnRow(1, ReviewStatus::confirmed, "Vendor agrees to credit", std::nullopt);
    controller.decideOnRow(1, ReviewStatus::recovered, "Vendor agrees to credit", 129050);
    openMenuOfSecondRow(controller, window);
    settle();
    chooseInMenu("historyAction");
}

// The dialog that asks the money a recovered pair brought back.
void openRecoveredDialog(AppController& controller, MainView& window) {
    openStatusMenu(controller, window);
    settle();
    chooseInMenu("recoverAction");
}

// The window with the open popup menu drawn over it where it stands.
QPixmap withOpenMenu(MainView& window) {
    QPixmap picture = window.grab();
    if (QWidget* menu = QApplication::activePopupWidget()) {
        QPainter painter(&picture);
        painter.drawPixmap(window.mapFromGlobal(menu->pos()), menu->grab());
    }
    return picture;
}

void openUpdateDialog(AppController&, MainView& window) {
    if (auto* button = window.findChild<QPushButton*>(QStringLiteral("updateButton")))
        button->click();
}

// What is drawn: the window, or the update dialog when it is asked for and open.
QWidget* shown(const Shot& shot, MainView& window) {
    if (!shot.dialogOnly) return &window;
    return window.findChild<QDialog*>(QString::fromLatin1(shot.dialog));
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
        {"17-narrow-show-results.png", kNarrow, false, "en",
         [](AppController& controller, MainView& window) {
             window.resize(kWide);
             runSample(controller, window);
             settle();
             window.resize(kNarrow);
         }},
        {"18-column-to-choose.png", kWide, false, "en",
         [](AppController& controller, MainView&) {
             controller.loadSample();
             controller.setOption("vendor", "");
         }},
        // The options card's end: the switch off with the focus, then on with the currency
        // column offered.
        {"19-checks-switch-off.png", kLaptop, false, "en",
         [](AppController& controller, MainView& window) {
             controller.loadSample();
             settle();
             scrollInputToTheEnd(window);
             window.activateWindow();
             if (auto* field = window.findChild<QWidget*>(QStringLiteral("option_checks")))
                 field->findChild<QWidget*>(QStringLiteral("optionControl"))->setFocus();
         }},
        {"19-checks-switch-on.png", kLaptop, false, "en", switchOnScrolled},
        {"19-checks-switch-on-dark.png", kLaptop, true, "en", switchOnScrolled},
        {"19-checks-switch-on-ar.png", kLaptop, false, "ar", switchOnScrolled},
        // A standard result that thorough checks would mostly leave out: they are offered.
        {"20-thorough-offer-720.png", kLaptop, false, "en", runRecurring},
        {"20-thorough-offer-narrow.png", kNarrow, false, "en", runRecurring},
        {"20-thorough-offer-narrowest.png", kNarrowest, false, "en", runRecurring},
        {"20-thorough-offer-dark.png", kLaptop, true, "en", runRecurring},
        {"21-thorough-results.png", kLaptop, false, "en", runRecurringThoroughly},
        {"21-thorough-results-de.png", kLaptop, false, "de", runRecurringThoroughly},
        // The review: decisions on three pairs, one hidden; the hidden one shown; the menu.
        {"22-review-statuses.png", kWide, false, "en", reviewSample},
        {"22-review-statuses-dark.png", kWide, true, "en", reviewSample},
        {"22-review-statuses-ar.png", kWide, false, "ar", reviewSample},
        {"22-review-statuses-de-narrow.png", kNarrow, false, "de", reviewSample},
        {"23-review-dismissed-shown.png", kLaptop, false, "en", reviewSampleShown},
        {"24-review-menu.png", kWide, false, "en", openStatusMenu},
        {"24-review-menu-ar.png", kWide, false, "ar", openStatusMenu},
        {"25-review-history.png", kLaptop, false, "en", openHistory, false, true, "historyDialog"},
        {"25-review-history-ar.png", kLaptop, false, "ar", openHistory, false, true,
         "historyDialog"},
        {"26-review-recovered-amount.png", kLaptop, false, "en", openRecoveredDialog, false, true,
         "recoveredDialog"},
        {"26-review-recovered-amount-de.png", kLaptop, false, "de", openRecoveredDialog, false,
         true, "recoveredDialog"},
        // The options card's end with "Include run details", in the longer German texts.
        {"27-details-switch-de.png", kLaptop, false, "de", switchOnScrolled},
    };
    // The result table at the sizes it is used at most.
    for (const auto& [name, size] : {std::pair{"720", kLaptop}, {"900x700", kSmall}}) {
        const std::string suffix = std::string("-") + name + ".png";
        shots.push_back({"09-table-sorted-picked" + suffix, size, false, "en", sortAndPick});
        shots.push_back({"10-table-scrolled" + suffix, size, false, "en", scrollThroughTable});
        shots.push_back({"11-table-search" + suffix, size, false, "en", searchRows});
        shots.push_back(
            {"12-pair-view" + suffix, size, false, "en", openPair, false, true, "pairView"});
    }
    shots.push_back({"13-dark-table-sorted-picked.png", kLaptop, true, "en", sortAndPick});
    shots.push_back(
        {"14-pair-view-ar.png", kLaptop, false, "ar", openPair, false, true, "pairView"});
    shots.push_back({"15-table-scrolled-de.png", kSmall, false, "de", scrollThroughTable});
    shots.push_back({"16-right-to-left-table.png", kLaptop, false, "ar", sortAndPick});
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
        const bool menuOpen = QApplication::activePopupWidget() != nullptr;
        if (drawn == nullptr ||
            !(drawn == &window && menuOpen ? withOpenMenu(window) : drawn->grab()).save(path)) {
            QTextStream(stderr) << "could not write " << path << '\n';
            return 1;
        }
        ++written;
    }
    QTextStream(stdout) << written << " screenshots in " << out.path() << '\n';
    return 0;
}

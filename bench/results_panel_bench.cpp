// results_panel_bench LEDGER.csv [benchmark flags]
//
// The window on the ledger's result, as a clerk drives it: a switch of the interface language
// and of the theme (each rebuilds the view), and a keystroke in the table's search field. Each
// iteration ends with the window painted, so layout and drawing count. Runs offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <cstdio>
#include <memory>
#include <string>

#include "bench/bench_files.h"
#include "session/app_controller.h"
#include "session/inline_task_runner.h"
#include "ui/files/file_dialogs.h"
#include "ui/languages/language_service.h"
#include "ui/shell/main_view.h"
#include "ui/theme/text_styles.h"

namespace {

using namespace tessaline;

// The window the application shows at start-up.
constexpr QSize kWindowSize(1280, 720);

class NoDialogs final : public FileDialogs {
  public:
    std::optional<QString> chooseTableFile(QWidget*) override { return std::nullopt; }
    std::optional<QString> chooseSavePath(QWidget*, const QString&) override {
        return std::nullopt;
    }
};

// Lets the scheduled redraws run, then paints the whole window.
void settleAndPaint(QWidget& window) {
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    window.repaint();
}

struct Session {
    InlineTaskRunner runner;
    AppController controller{runner};
    LanguageService language;
    NoDialogs dialogs;
    std::unique_ptr<MainView> window;

    explicit Session(const std::string& ledgerPath) {
        language.start(nullptr, {QStringLiteral("en")});
        window = std::make_unique<MainView>(controller, language, dialogs, nullptr, false);
        window->resize(kWindowSize);
        window->show();
        controller.loadFile("pay", bench::readWholeFile(ledgerPath), bench::baseName(ledgerPath));
        controller.run();
        settleAndPaint(*window);
    }

    QLineEdit* searchField() const { return window->findChild<QLineEdit*>("searchField"); }
};

std::unique_ptr<Session> gSession;

void BM_LanguageSwitch(benchmark::State& state) {
    bool german = false;
    for (auto _ : state) {
        german = !german;
        gSession->language.setLanguage(german ? QStringLiteral("de") : QStringLiteral("en"));
        settleAndPaint(*gSession->window);
    }
    gSession->language.setLanguage(QStringLiteral("en"));
    settleAndPaint(*gSession->window);
}

void BM_ThemeSwitch(benchmark::State& state) {
    bool dark = false;
    for (auto _ : state) {
        dark = !dark;
        gSession->window->setDarkTheme(dark);
        settleAndPaint(*gSession->window);
    }
    gSession->window->setDarkTheme(false);
    settleAndPaint(*gSession->window);
}

// One key typed into the search field and shown: the query grows a letter at a time, as a
// clerk types a vendor's name, and starts again once it is whole.
void BM_SearchKeystroke(benchmark::State& state) {
    const QString query = QStringLiteral("northwind");
    QLineEdit* field = gSession->searchField();
    if (field == nullptr) {
        state.SkipWithError("the result shows no search field");
        return;
    }
    field->setFocus();
    qsizetype typed = 0;
    for (auto _ : state) {
        if (typed == query.size()) {
            state.PauseTiming();
            field->clear();
            settleAndPaint(*gSession->window);
            typed = 0;
            state.ResumeTiming();
        }
        QTest::keyClick(field, query.at(typed++).toLatin1());
        settleAndPaint(*gSession->window);
    }
    field->clear();
    settleAndPaint(*gSession->window);
}

BENCHMARK(BM_LanguageSwitch)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ThemeSwitch)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SearchKeystroke)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: results_panel_bench LEDGER.csv [benchmark flags]\n");
        return 2;
    }
    installInterfaceFonts();
    gSession = std::make_unique<Session>(argv[1]);
    benchmark::RunSpecifiedBenchmarks();
    gSession.reset();
    benchmark::Shutdown();
    return 0;
}

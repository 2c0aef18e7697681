/*
 * Checks the language menu and what a change of language does to the whole window. Choosing an
 * entry sets the language in the service, stores its code and rebuilds the view, while the
 * controller keeps the result, options, filter and search. Widgets are therefore looked up afresh
 * after each choice, and older pointers serve only to show that the view was replaced. The last
 * test goes through every supported language and checks the mirrored layout, measuring drawn text
 * pixel by pixel.
 */
#include "ui/shell/language_menu.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <algorithm>
#include <utility>

#include "app_harness.h"
#include "qt_printers.h"
#include "ui/languages/languages.h"
#include "ui/results/finding_card.h"
#include "ui/shell/home_screen.h"
#include "ui/shell/results_page.h"

namespace tessaline {
namespace {

using testing_support::AppHarness;
using testing_support::settle;

QMenu* languageMenu(const AppHarness& app) {
    return app.find<LanguageMenu>("languageMenu")->menu();
}

// Chooses the entry with the native name, as a click in the menu does.
void choose(AppHarness& app, const QString& nativeName) {
    for (QAction* entry : languageMenu(app)->actions()) {
        if (entry->text() != nativeName) continue;
        // Triggering the entry can rebuild the view that owns this menu, so the function returns
        // straight afterwards instead of touching another entry.
        entry->trigger();
        settle();
        return;
    }
    // Reports a misspelt or missing name, which would otherwise look like a language change that
    // had no effect.
    ADD_FAILURE() << "no menu entry " << nativeName.toStdString();
}

// The blank space left and right of what the widget draws.
std::pair<int, int> inkMargins(QWidget* widget) {
    // Takes the top left pixel as the background, so the widget must leave that corner blank. With
    // an image 100 wide and ink from x 5 to x 39, the result is 5 on the left and 100 - 1 - 39 =
    // 60 on the right.
    const QImage image = widget->grab().toImage();
    const QRgb background = image.pixel(0, 0);
    // The start values lie outside the image, so the first inked pixel replaces both. With no ink
    // at all, both margins come out as the full width.
    int first = image.width();
    int last = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return {first, image.width() - 1 - last};
}

TEST(LanguageMenu, ListsTheLanguagesByTheirOwnNamesAndChecksTheCurrentOne) {
    AppHarness app;
    // Reads the menu again on each call, because the menu seen before a choice may belong to a
    // view that is gone after it. The star puts the checked state into the text, so one list
    // comparison covers names, order and the single check mark.
    auto entries = [&app] {
        QStringList shown;
        for (const QAction* entry : languageMenu(app)->actions())
            shown << (entry->isChecked() ? QStringLiteral("* ") : QString()) + entry->text();
        return shown;
    };
    QStringList expected;
    for (const Language& language : supportedLanguages())
        expected << QString::fromUtf8(language.nativeName.data(),
                                      static_cast<qsizetype>(language.nativeName.size()));
    ASSERT_EQ(expected.size(), 17);
    QStringList englishChecked = expected;
    // English is the first entry and the language the harness starts in.
    englishChecked[0] = QStringLiteral("* English");
    EXPECT_EQ(entries(), englishChecked);

    choose(app, QStringLiteral("日本語"));
    QStringList japaneseChecked = expected;
    japaneseChecked[expected.indexOf(QStringLiteral("日本語"))] = QStringLiteral("* 日本語");
    EXPECT_EQ(entries(), japaneseChecked);
}

TEST(LanguageMenu, TakesNoSpaceBeforeTheLanguageStartUp) {
    AppHarness app;
    EXPECT_TRUE(app.find<LanguageMenu>("languageMenu")->isVisible());
    LanguageService notStarted;
    // A second window on the same controller but with a service that was never started. Its menu
    // is looked up inside this window, since the harness's own window has a visible one of the
    // same name.
    MainView window(app.controller, notStarted, app.dialogs, nullptr, false);
    window.show();
    settle();
    EXPECT_FALSE(window.findChild<LanguageMenu*>("languageMenu")->isVisible());
}

TEST(LanguageMenu, ChoosingALanguageStoresItAndRebuildsTheViewInIt) {
    AppHarness app;
    const HomeScreen* before = app.window->homeScreen();

    choose(app, QStringLiteral("Deutsch"));
    EXPECT_EQ(app.language.currentLanguage(), "de");
    EXPECT_EQ(app.store.values[kLanguageKey], "de");
    // The old home screen may be gone by now; only its address is compared.
    EXPECT_NE(app.window->homeScreen(), before);
    EXPECT_EQ(app.find<QAbstractButton>("runButton")->text(), "Doppelzahlungen suchen");
    EXPECT_EQ(app.find<LanguageMenu>("languageMenu")->toolTip(), "Sprache");

    choose(app, QStringLiteral("English"));
    EXPECT_EQ(app.store.values[kLanguageKey], "en");
    EXPECT_EQ(app.find<QAbstractButton>("runButton")->text(), "Find duplicates");
}

TEST(LanguageMenu, ARebuildKeepsTheControllersStateAndShowsTheSameResult) {
    struct Case {
        const char* name;
        QSize size;
    };
    for (const Case& c :
         {Case{"wide", {1200, 800}}, Case{"narrow, results page open", {700, 800}}}) {
        SCOPED_TRACE(c.name);
        AppHarness app(findDuplicates, nullptr, c.size);
        app.controller.loadSample();
        settle();
        app.window->homeScreen()->runIfEnabled();
        settle();
        app.controller.toggleSeverityFilter(Severity::medium);
        app.find<QLineEdit>("searchField")->setText(QStringLiteral("Cedar"));
        settle();
        // Copies of the state before the change, to be compared with what the controller holds
        // after the rebuild.
        const auto result = app.controller.result();
        const auto options = app.controller.options();
        const bool pageOpen = app.window->resultsPage() != nullptr;
        ASSERT_EQ(pageOpen, c.size.width() < kWideLayoutWidth);

        choose(app, QStringLiteral("Français"));
        EXPECT_EQ(app.controller.result(), result);
        EXPECT_EQ(app.controller.options(), options);
        EXPECT_EQ(app.controller.severityFilter(), Severity::medium);
        EXPECT_EQ(app.controller.search(), "Cedar");
        EXPECT_EQ(app.window->resultsPage() != nullptr, pageOpen);
        EXPECT_EQ(app.find<QLineEdit>("searchField")->text(), "Cedar");
        // The medium filter and the search together leave one row. The summary below still speaks
        // of 4 pairs, as it describes the whole result and not the rows on show.
        EXPECT_EQ(app.find<QTableView>("resultTable")->model()->rowCount(), 1);
        EXPECT_TRUE(app.find<QLabel>("summaryText")
                        ->text()
                        .startsWith("4 paires ressemblent à une même facture payée deux fois, "
                                    "pour un total de 9\u202F622,60. Les noms de fournisseurs"));
        const auto cards = app.findAll<FindingCard>("findingCard");
        ASSERT_EQ(cards.size(), 1);
        // The vendor name stands between the Unicode marks U+2068 and U+2069, which keep its
        // writing direction apart from the sentence around it. The no-break space before the colon
        // is French usage.
        EXPECT_EQ(cards[0]->title(), "\u2068Cedar Office\u2069\u00A0: doublon possible");
        EXPECT_EQ(cards[0]->detail(),
                  "Même fournisseur et même montant dans un délai de 8 jours (lignes 7 et 9).");
    }
}

TEST(LanguageMenu, RightToLeftForArabicAndUrduOnly) {
    AppHarness app;
    app.controller.loadSample();
    settle();
    for (const Language& language : supportedLanguages()) {
        const QString code =
            QString::fromLatin1(language.code.data(), static_cast<qsizetype>(language.code.size()));
        SCOPED_TRACE(code.toStdString());
        const bool rightToLeft = code == "ar" || code == "ur";
        app.language.setLanguage(code);
        settle();
        EXPECT_EQ(QGuiApplication::layoutDirection(),
                  rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        // The header is mirrored: the logo at the reading start, the menus at its end.
        const int logo = app.find<QLabel>("logoTile")->mapTo(app.window.get(), QPoint()).x();
        const int menu =
            app.find<LanguageMenu>("languageMenu")->mapTo(app.window.get(), QPoint()).x();
        EXPECT_EQ(logo > menu, rightToLeft);
        // Text sits at the interface's reading start, whatever its own script: the maker line
        // and the file line are Latin in every language.
        for (const char* name : {"makerLine", "fileLine"}) {
            // Text that starts at the right leaves its blank space on the left, so the left margin
            // is the larger one exactly when the layout runs right to left.
            const auto [left, right] = inkMargins(app.find<QLabel>(QString::fromLatin1(name)));
            EXPECT_EQ(left > right, rightToLeft) << name << ": " << left << " | " << right;
        }
    }
}

}  // namespace
}  // namespace tessaline

// The review in the window: setting a pair's status from the table's rows, the finding cards and
// the pair view, by mouse and keyboard; what the rows, the cards and the line under the summary
// show then; pairs marked not a duplicate hidden and shown again; the dialogs of the recovered
// amount, the note and the history; the exports; a store that cannot be used; and no change at
// all while no pair has a decision. Every store is a file in the test's temporary folder.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <optional>
#include <string>

#include "qt_printers.h"
#include "results/csv_export.h"
#include "results_harness.h"
#include "ui/results/finding_card.h"
#include "ui/results/pair_view.h"
#include "ui/results/result_table_model.h"
#include "ui/results/status_chip.h"
#include "ui/shell/notice_bar.h"

namespace tessaline {
namespace {

using testing_support::AppHarness;
using testing_support::settle;

// The sample's result (four pairs, one finding each) with a review store in the harness's
// folder, unless told otherwise.
struct ReviewApp : AppHarness {
    // The store is set before the sample is run, so the first result is already shown with the
    // review in place. When the constructor returns, the run is finished and settled, and a test
    // can read the table and cards at once.
    explicit ReviewApp(const char* languageCode = "en", bool withStore = true) {
        language.applyLanguage(QString::fromLatin1(languageCode));
        if (withStore) controller.useReviewStore(storePath().toStdString());
        controller.loadSample();
        controller.run();
        settle();
    }

    QString storePath() const { return folder.filePath(QStringLiteral("decisions.sqlite")); }
    QTableView* table() const { return find<QTableView>(QStringLiteral("resultTable")); }
    // Only valid while the table exists; the cast is unchecked and counts on the result table
    // always having this model.
    ResultTableModel* model() const { return static_cast<ResultTableModel*>(table()->model()); }
    int rowsShown() const { return model()->rowCount(); }
    // Rows are named by their number in the result, which differs from the position in the table
    // once pairs are hidden, so rowOf() translates. The point is in the viewport's coordinates, as
    // visualRect() gives it and the menu signal expects it.
    QPoint rowCentre(std::size_t row) const {
        return table()->visualRect(model()->index(model()->rowOf(row), 0)).center();
    }

    // The text of the row's status cell: empty for an open pair, none while the table has no
    // status column or does not show the row.
    std::optional<QString> statusCell(std::size_t row) const {
        // rowOf() gives -1 for a row that is not shown. Keeping that case as nullopt lets a test
        // tell a missing cell from the empty text of an open pair.
        const int shown = model()->rowOf(row);
        if (model()->statusColumn() < 0 || shown < 0) return std::nullopt;
        return model()->index(shown, model()->statusColumn()).data().toString();
    }
    // The card of the finding written for the row; null when the list leaves it out.
    FindingCard* cardOf(std::size_t row) const {
        const auto finding = controller.findingOfShownRow(row);
        const auto visible = controller.visibleFindingIndices();
        const auto at = std::find(visible.begin(), visible.end(), finding);
        if (!finding || at == visible.end()) return nullptr;
        // The finding's place among the visible findings is taken as the card's place among the
        // cards, so this holds only while the list lays out its cards in the order of
        // visibleFindingIndices().
        return findAll<FindingCard>(QStringLiteral("findingCard")).at(at - visible.begin());
    }
    // Gives an empty text both for a label that does not exist and for one that is hidden.
    // isVisibleTo() asks about the label relative to the window, so the answer does not depend on
    // the window itself being on screen.
    QString label(const char* name) const {
        const auto* found = find<QLabel>(QString::fromLatin1(name));
        return found != nullptr && found->isVisibleTo(window.get()) ? found->text() : QString();
    }

    // The open popup menu, which the test asked for.
    static QMenu* openMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }
    // Chooses the action of the open menu, as a click on it would.
    static void choose(const char* action) {
        // A failed ASSERT leaves only this function, not the test that called it; the test goes on
        // and fails at its own checks.
        QMenu* menu = openMenu();
        ASSERT_NE(menu, nullptr);
        // Actions are found by object name, not by text, so the same call works in every interface
        // language.
        QAction* chosen = menu->findChild<QAction*>(QString::fromLatin1(action));
        ASSERT_NE(chosen, nullptr) << action;
        // The menu goes first, as it would on a click, so a dialog opened by the action does not
        // come up under a popup. The action is triggered before settle() handles further events,
        // so it still exists even if closing schedules the menu for deletion.
        menu->close();
        chosen->trigger();
        settle();
    }
    // Sends the table's menu signal directly instead of a mouse event. The menu has to open
    // without blocking, because the caller picks an action only after this returns.
    void rightClickRow(std::size_t row) const {
        emit table()->customContextMenuRequested(rowCentre(row));
    }
    // Sets the row's status through its menu.
    void decide(std::size_t row, const char* action) const {
        // For the recovered amount, the note and the history the action only opens a dialog:
        // nothing is decided until the test completes that dialog.
        rightClickRow(row);
        choose(action);
    }
    // The open dialog of that name; null once closed (it is deleted later).
    template <typename Dialog = QDialog>
    Dialog* dialog(const char* name) const {
        for (Dialog* found : window->findChildren<Dialog*>(QString::fromLatin1(name)))
            if (found->isVisible()) return found;
        return nullptr;
    }
};

// The pair of the sample's second row: rows 3 and 6 of the file, Atlas Supplies, 1,290.50.
constexpr std::size_t kAtlasRow = 1;

// The ways differ only in how the menu is asked for; the checks after it are shared. Each has to
// lead to the same decision on the same pair, and to no decision on a neighbour.
TEST(Review, EveryWayToARowsMenuSetsTheStatusThatTheRowItsFindingAndTheSummaryShow) {
    struct Case {
        const char* way;
        std::function<void(ReviewApp&)> askForMenu;
    };
    // The keyboard carries no row of its own, so the row is picked first and the menu has to take
    // it from the selection.
    const auto pickAtlas = [](ReviewApp& app) {
        app.controller.selectRow(kAtlasRow);
        settle();
    };
    const Case cases[] = {
        {"a right click on the row", [](ReviewApp& app) { app.rightClickRow(kAtlasRow); }},
        {"the Menu key on the picked row",
         [&](ReviewApp& app) {
             pickAtlas(app);
             QTest::keyClick(app.table(), Qt::Key_Menu);
         }},
        {"Shift+F10 on the picked row",
         [&](ReviewApp& app) {
             pickAtlas(app);
             QTest::keyClick(app.table(), Qt::Key_F10, Qt::ShiftModifier);
         }},
        // The platform's request for the keyboard says where the focus is, in the view's own
        // coordinates: the menu must still act on the picked row, whatever lies there.
        {"the platform's menu request from the keyboard",
         [&](ReviewApp& app) {
             pickAtlas(app);
             // The position given is the centre of row 0 while row 1 is picked. A handler that
             // went by the position would decide on row 0, which the check that row 0 has no
             // decision would catch.
             QContextMenuEvent request(QContextMenuEvent::Keyboard, app.rowCentre(0),
                                       app.table()->mapToGlobal(app.rowCentre(0)));
             QCoreApplication::sendEvent(app.table(), &request);
         }},
        {"a right click on the finding's card",
         [](ReviewApp& app) {
             FindingCard* card = app.cardOf(kAtlasRow);
             // Unlike the table's signal, this event goes through the card's own event handling.
             // It needs the position twice, in the card's coordinates and on the screen.
             QContextMenuEvent click(QContextMenuEvent::Mouse, card->rect().center(),
                                     card->mapToGlobal(card->rect().center()));
             // sendEvent() delivers before it returns, so an event on the stack is enough.
             QCoreApplication::sendEvent(card, &click);
         }},
        {"the Menu key on the finding's card",
         [](ReviewApp& app) { QTest::keyClick(app.cardOf(kAtlasRow), Qt::Key_Menu); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        // A new app and store for each way, so that a decision made in one case cannot make the
        // next one pass.
        ReviewApp app;
        c.askForMenu(app);
        ASSERT_NE(ReviewApp::openMenu(), nullptr);
        // A pair without a decision counts as open, so the menu ticks the action that reopens.
        EXPECT_TRUE(ReviewApp::openMenu()->findChild<QAction*>("reopenAction")->isChecked());
        ReviewApp::choose("confirmAction");

        ASSERT_NE(app.controller.decisionOfRow(kAtlasRow), nullptr);
        EXPECT_EQ(app.controller.decisionOfRow(kAtlasRow)->status, ReviewStatus::confirmed);
        EXPECT_EQ(app.controller.decisionOfRow(0), nullptr);
        EXPECT_EQ(app.statusCell(kAtlasRow), QStringLiteral("Confirmed duplicate"));
        // An empty text, not nullopt: the first decision brings in the status column for all rows,
        // and undecided ones leave their cell blank.
        EXPECT_EQ(app.statusCell(0), QString());
        EXPECT_EQ(app.cardOf(kAtlasRow)->status(), QStringLiteral("Confirmed duplicate"));
        EXPECT_EQ(app.cardOf(0)->status(), QString());
        EXPECT_EQ(app.label("reviewState"), QStringLiteral("1 confirmed"));
    }
}

// The review's texts in the interface language, the amount as the language writes it.
TEST(Review, StatusesAndTheReviewLineAreTranslated) {
    ReviewApp app("de");
    // Decides through the controller, without menu or dialog. The arguments after the status are
    // the note and the recovered amount in cents, so 129050 is written 1.290,50 in German.
    app.controller.decideOnRow(0, ReviewStatus::confirmed, "", std::nullopt);
    app.controller.decideOnRow(kAtlasRow, ReviewStatus::recovered, "", 129050);
    settle();
    EXPECT_EQ(app.statusCell(0), QStringLiteral("Bestätigte Doppelzahlung"));
    EXPECT_EQ(app.cardOf(kAtlasRow)->status(), QStringLiteral("Zurückerhalten 1.290,50"));
    // Once there is a decision, the status column is the table's first.
    EXPECT_EQ(app.model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(),
              QStringLiteral("Status"));
    // The two statuses are counted apart and joined by a middle dot. Only the recovered pair adds
    // an amount, so the sum is that pair's 1.290,50.
    EXPECT_EQ(app.label("reviewState"),
              QStringLiteral("1 bestätigt \u00B7 1 zurückerhalten, 1.290,50"));
    app.rightClickRow(2);
    EXPECT_EQ(ReviewApp::openMenu()->findChild<QAction*>("dismissAction")->text(),
              QStringLiteral("Keine Doppelzahlung"));
    ReviewApp::openMenu()->close();
}

// Each case types one text and presses Return. Accepted texts become cents and close the dialog;
// refused ones keep it open with the problem shown and leave the pair undecided.
TEST(Review, RecoveredAsksTheAmountAndTakesOnlyMoreThanZero) {
    struct Case {
        const char* language;
        const char* typed;
        std::optional<std::int64_t> cents;  // none: refused
        const char* chip;
    };
    // The text is read by the rules of the interface language: in German the dot groups thousands
    // and the comma starts the decimals, so "12,5" is 1250 cents. Spaces around the number are
    // ignored, and a whole number such as 75 means 7500 cents. Zero, negative amounts, words and
    // an empty field are refused.
    const Case cases[] = {
        {"en", "1,290.50", 129050, "Recovered 1,290.50"},
        {"en", "  75 ", 7500, "Recovered 75.00"},
        {"de", "1.290,50", 129050, "Zurückerhalten 1.290,50"},
        {"de", "12,5", 1250, "Zurückerhalten 12,50"},
        {"en", "0", std::nullopt, ""},
        {"en", "-20.00", std::nullopt, ""},
        {"en", "twelve", std::nullopt, ""},
        {"en", "", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " \"" + c.typed + "\"");
        ReviewApp app(c.language);
        // Choosing the action opens the dialog only; the decision waits for the amount.
        app.decide(kAtlasRow, "recoverAction");
        auto* dialog = app.dialog("recoveredDialog");
        ASSERT_NE(dialog, nullptr);
        auto* amount = dialog->findChild<QLineEdit*>("recoveredAmount");
        // The pair's amount, as the language writes it, ready to be typed over.
        EXPECT_EQ(amount->text(), std::string(c.language) == "de" ? "1.290,50" : "1,290.50");
        EXPECT_EQ(dialog->focusWidget(), amount);
        amount->setText(QString::fromUtf8(c.typed));
        QTest::keyClick(amount, Qt::Key_Return);
        settle();

        // Looked up after Return has been handled: null means that the amount was refused, since
        // no earlier decision exists in this app.
        const Decision* decision = app.controller.decisionOfRow(kAtlasRow);
        if (!c.cents) {
            EXPECT_EQ(decision, nullptr);
            EXPECT_TRUE(dialog->isVisible());
            EXPECT_TRUE(dialog->findChild<QLabel*>("recoveredProblem")->isVisible());
            QTest::keyClick(amount, Qt::Key_Escape);  // closes, deciding nothing
            settle();
            EXPECT_EQ(app.dialog("recoveredDialog"), nullptr);
            EXPECT_EQ(app.controller.decisionOfRow(kAtlasRow), nullptr);
            continue;
        }
        ASSERT_NE(decision, nullptr);
        EXPECT_EQ(decision->status, ReviewStatus::recovered);
        EXPECT_EQ(decision->recoveredCents, c.cents);
        EXPECT_EQ(app.statusCell(kAtlasRow), QString::fromUtf8(c.chip));
        EXPECT_EQ(app.dialog("recoveredDialog"), nullptr);
    }
}

// A note keeps the status and a new status keeps the note; the history lists each decision.
TEST(Review, TheNoteAndTheHistoryOfAPair) {
    // Three decisions are made on one pair, in this order: confirmed, a note, recovered. Each one
    // changes a single thing and has to carry over the rest, and the history at the end must show
    // all three.
    ReviewApp app;
    app.decide(kAtlasRow, "confirmAction");
    app.decide(kAtlasRow, "noteAction");
    auto* noteDialog = app.dialog("noteDialog");
    ASSERT_NE(noteDialog, nullptr);
    auto* note = noteDialog->findChild<QLineEdit*>("noteField");
    EXPECT_EQ(noteDialog->focusWidget(), note);
    note->setText(QStringLiteral("Vendor sends credit note"));
    QTest::mouseClick(noteDialog->findChild<QPushButton*>("saveButton"), Qt::LeftButton);
    settle();
    ASSERT_NE(app.controller.decisionOfRow(kAtlasRow), nullptr);
    // The note was saved without choosing a status, so the confirmed status has to come from the
    // decision before it.
    EXPECT_EQ(app.controller.decisionOfRow(kAtlasRow)->status, ReviewStatus::confirmed);
    EXPECT_EQ(app.controller.decisionOfRow(kAtlasRow)->note, "Vendor sends credit note");
    EXPECT_EQ(app.cardOf(kAtlasRow)->toolTip(), QStringLiteral("Vendor sends credit note"));

    app.decide(kAtlasRow, "recoverAction");
    // Return on the untouched field accepts the amount filled in beforehand, the pair's own
    // 1,290.50, which the history lists below.
    QTest::keyClick(app.dialog("recoveredDialog")->findChild<QLineEdit*>("recoveredAmount"),
                    Qt::Key_Return);
    settle();
    EXPECT_EQ(app.controller.decisionOfRow(kAtlasRow)->note, "Vendor sends credit note");

    app.decide(kAtlasRow, "historyAction");
    auto* history = app.dialog("historyDialog");
    ASSERT_NE(history, nullptr);
    EXPECT_EQ(history->focusWidget(), history->findChild<QPushButton*>("historyCloseButton"));
    const auto* lines = history->findChild<QTableWidget*>("historyTable");
    // Fatal, because the lines below read three rows, and item() gives null for a row that does
    // not exist.
    ASSERT_EQ(lines->rowCount(), 3);
    // Collects one column from top to bottom, so that a whole column is compared at once and the
    // order of the lines is checked too.
    const auto column = [&](int index) {
        QStringList cells;
        for (int line = 0; line < lines->rowCount(); ++line)
            cells << lines->item(line, index)->text();
        return cells;
    };
    // Oldest first, and each line holds the full state after its decision. The middle line is the
    // note: it repeats the confirmed status. The last line has the new status and amount together
    // with the note kept from before.
    EXPECT_EQ(column(0), (QStringList{"Confirmed duplicate", "Confirmed duplicate", "Recovered"}));
    EXPECT_EQ(column(1), (QStringList{"", "", "1,290.50"}));
    EXPECT_EQ(column(2), (QStringList{"", "Vendor sends credit note", "Vendor sends credit note"}));
    // The time depends on when the test runs, so only its form is checked. The marks around it are
    // a left-to-right isolate and its end, which keep the date and time in order inside
    // right-to-left text.
    const QRegularExpression when(
        QStringLiteral("^\u2066\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\u2069$"));
    for (int line = 0; line < 3; ++line) {
        EXPECT_FALSE(lines->item(line, 3)->text().isEmpty());
        EXPECT_TRUE(when.match(lines->item(line, 4)->text()).hasMatch())
            << lines->item(line, 4)->text().toStdString();
    }
    QTest::keyClick(history, Qt::Key_Escape);
    settle();
    EXPECT_EQ(app.dialog("historyDialog"), nullptr);
}

// Follows the rows, the cards, the note and its button together through hiding, showing, reopening
// and hiding again, because all of them have to agree on which pairs are left out.
TEST(Review, PairsMarkedNotADuplicateAreHiddenWithTheirCountUntilShown) {
    ReviewApp app;
    ASSERT_EQ(app.rowsShown(), 4);
    ASSERT_EQ(app.findAll<FindingCard>("findingCard").size(), 4);
    EXPECT_EQ(app.label("dismissedNote"), QString());

    // Rows are named by their number in the result, so hiding row 3 does not change what row 2
    // means in the next step.
    app.decide(3, "dismissAction");
    EXPECT_EQ(app.rowsShown(), 3);
    EXPECT_EQ(app.model()->rowOf(3), -1);
    EXPECT_EQ(app.findAll<FindingCard>("findingCard").size(), 3);
    EXPECT_EQ(app.label("dismissedNote"),
              QStringLiteral("Pairs marked not a duplicate, hidden: 1"));
    app.decide(2, "dismissAction");
    EXPECT_EQ(app.rowsShown(), 2);
    EXPECT_EQ(app.findAll<FindingCard>("findingCard").size(), 2);
    EXPECT_EQ(app.label("dismissedNote"),
              QStringLiteral("Pairs marked not a duplicate, hidden: 2"));
    EXPECT_EQ(app.label("reviewState"), QStringLiteral("2 dismissed"));

    // The same button is used for the rest of the test, so it has to stay the same object while
    // its text changes between showing and hiding.
    auto* toggle = app.find<QPushButton>("dismissedToggle");
    EXPECT_EQ(toggle->text(), QStringLiteral("Show them"));
    QTest::mouseClick(toggle, Qt::LeftButton);
    settle();
    EXPECT_EQ(app.rowsShown(), 4);
    EXPECT_EQ(app.findAll<FindingCard>("findingCard").size(), 4);
    EXPECT_EQ(app.statusCell(3), QStringLiteral("Not a duplicate"));
    EXPECT_EQ(app.cardOf(3)->status(), QStringLiteral("Not a duplicate"));
    EXPECT_EQ(app.label("dismissedNote"), QStringLiteral("Pairs marked not a duplicate are shown"));
    EXPECT_EQ(toggle->text(), QStringLiteral("Hide them"));

    app.decide(3, "reopenAction");  // taken back: open again, and kept when hidden ones go
    EXPECT_EQ(app.statusCell(3), QString());
    QTest::mouseClick(toggle, Qt::LeftButton);
    settle();
    // Of the four pairs only row 2 is still dismissed, since row 3 was reopened while it was
    // shown; so three rows remain and the note counts one.
    EXPECT_EQ(app.rowsShown(), 3);
    EXPECT_EQ(app.model()->rowOf(2), -1);
    EXPECT_EQ(app.label("dismissedNote"),
              QStringLiteral("Pairs marked not a duplicate, hidden: 1"));
}

TEST(Review, ThePairViewShowsTheStatusAndSetsIt) {
    ReviewApp app;
    app.controller.decideOnRow(kAtlasRow, ReviewStatus::dismissed, "", std::nullopt);
    // The pair is dismissed and would be hidden by default; showing such pairs keeps it in the
    // list while its view is opened.
    app.controller.setShowDismissed(true);
    settle();
    ASSERT_TRUE(openPairView(app.window->context(), kAtlasRow));
    settle();
    auto* view = app.dialog<PairView>("pairView");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->findChild<StatusChip*>("statusChip")->text(),
              QStringLiteral("Not a duplicate"));
    QMenu* menu = view->findChild<QPushButton*>("pairStatusButton")->menu();
    // The menu is never popped up here, so the signal is sent by hand to let the menu prepare
    // itself as it would before showing. The tick is read only after that.
    emit menu->aboutToShow();
    EXPECT_TRUE(menu->findChild<QAction*>("dismissAction")->isChecked());
    menu->findChild<QAction*>("confirmAction")->trigger();
    settle();
    EXPECT_EQ(app.controller.decisionOfRow(kAtlasRow)->status, ReviewStatus::confirmed);
    // The view that is already open has to follow the new status, without being closed and opened
    // again.
    EXPECT_EQ(view->findChild<StatusChip*>("statusChip")->text(),
              QStringLiteral("Confirmed duplicate"));
}

TEST(Review, TheExportsCarryTheDecisionsAndTheReportTheRunDetailsOnceChosen) {
    ReviewApp app;
    app.decide(0, "confirmAction");
    // The scripted dialog answers with this path instead of asking, so it has to be set before the
    // button is clicked.
    app.dialogs.saveAnswer = app.folder.filePath(QStringLiteral("pairs.csv"));
    QTest::mouseClick(app.find<QPushButton>("exportCsvButton"), Qt::LeftButton);
    settle();
    QFile csv(*app.dialogs.saveAnswer);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const std::string saved = csv.readAll().toStdString();
    // The file is read without text conversion, so it has to match the controller's export byte
    // for byte. The search after it makes sure that this text does contain the decision.
    EXPECT_EQ(saved, app.controller.csvExportText(0));
    EXPECT_NE(saved.find("Confirmed duplicate"), std::string::npos);

    // Saves the report anew at the same path and returns what was written, so each call shows the
    // options as they are then. The check on opening cannot be a fatal one, because ASSERT macros
    // need a function that returns void.
    const auto report = [&] {
        app.dialogs.saveAnswer = app.folder.filePath(QStringLiteral("report.html"));
        QTest::mouseClick(app.find<QPushButton>("reportButton"), Qt::LeftButton);
        settle();
        QFile file(*app.dialogs.saveAnswer);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll().toStdString();
    };
    // The run details are off until chosen, so the first report must lack them; the second, after
    // the switch, must have them.
    EXPECT_EQ(report().find("Run details"), std::string::npos);
    const auto result = app.controller.result();
    auto* details =
        app.find<QWidget>("option_details")->findChild<QAbstractButton*>("optionControl");
    QTest::mouseClick(details, Qt::LeftButton);
    settle();
    EXPECT_EQ(app.controller.result(), result);  // the switch keeps the result
    EXPECT_NE(report().find("Run details"), std::string::npos);
}

TEST(Review, AFileThatIsNoStoreIsLeftAsItIsAndSaysWhyWhileTheAppRunsWithout) {
    struct Case {
        const char* language;
        const char* message;  // after the path
    };
    const Case cases[] = {
        {"en", " is not a store of review decisions, so Tessaline left it as it is."},
        {"de",
         " ist kein Speicher für Prüfentscheidungen; Tessaline hat die Datei unverändert "
         "gelassen."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // Starts without a store, so the text file below is the only one the controller is ever
        // given.
        ReviewApp app(c.language, false);
        const QByteArray notes("Ideas for the next audit\n");
        const QString path = app.file(QStringLiteral("notes.txt"), notes);
        app.controller.useReviewStore(path.toStdString());
        settle();
        EXPECT_FALSE(app.controller.hasReviewStore());
        // The path is set apart from the sentence, so that its direction never turns it.
        EXPECT_EQ(app.window->noticeBar()->message(),
                  QChar(0x2068) + path + QChar(0x2069) + QString::fromUtf8(c.message));
        // Read back after the refusal to show that not a byte was changed or added.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), notes);

        // A new run after the refusal: the result has to come up with all four pairs although no
        // store is in use.
        app.controller.run();
        settle();
        ASSERT_NE(app.table(), nullptr);
        EXPECT_EQ(app.rowsShown(), 4);
        // The row's menu still opens and offers the pair view, but not the review actions, as
        // there is nowhere to keep a decision.
        app.rightClickRow(0);
        ASSERT_NE(ReviewApp::openMenu(), nullptr);
        EXPECT_NE(ReviewApp::openMenu()->findChild<QAction*>("openPairAction"), nullptr);
        EXPECT_EQ(ReviewApp::openMenu()->findChild<QAction*>("confirmAction"), nullptr);
        ReviewApp::openMenu()->close();
    }
}

// The store is opened before the window is made: its message waits until the window shows.
TEST(Review, AStoreRefusedAtStartIsNamedOnceTheWindowShows) {
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("notes.txt"));
    QFile notes(path);
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("Ideas for the next audit\n");
    // Closing writes out the buffered text, so the controller finds the full content when it opens
    // the file.
    notes.close();
    // Built by hand instead of with the harness, because the order matters here: the store is
    // refused first and the window made afterwards. The window uses the controller, the language
    // and the dialogs, so it is declared last and destroyed first.
    InlineTaskRunner runner;
    AppController controller(runner);
    controller.useReviewStore(path.toStdString());
    LanguageService language;
    language.start(nullptr, {QStringLiteral("en")});
    testing_support::ScriptedDialogs dialogs;
    MainView window(controller, language, dialogs, nullptr, false);
    settle();
    // Events have been handled but the window is not shown yet, so the message must still be held
    // back rather than shown or lost.
    EXPECT_EQ(window.noticeBar()->message(), QString());
    window.show();
    settle();
    EXPECT_TRUE(window.noticeBar()->message().endsWith(
        QStringLiteral(" is not a store of review decisions, so Tessaline left it as it is.")));
}

// With a store that holds no decision on the result's pairs (and with one taken back), the
// panel is drawn exactly as without a store; only the row menus offer the review.
TEST(Review, WithoutAnyDecisionThePanelLooksAsWithoutAStore) {
    // Three apps with the same sample: no store, an empty store, and a store whose only decision
    // was taken back. The first is the standard that the other two are measured against.
    ReviewApp without("en", false);
    ReviewApp empty;
    ReviewApp takenBack;
    takenBack.controller.decideOnRow(0, ReviewStatus::confirmed, "", std::nullopt);
    // Setting the pair to open takes the confirmation back, so the pair has to look as if it had
    // never been decided.
    takenBack.controller.decideOnRow(0, ReviewStatus::open, "", std::nullopt);
    settle();
    // The panel is drawn into an image and compared pixel by pixel, so even a shifted margin or an
    // empty line left by the review would show. This relies on all three windows having the same
    // size and style.
    const QImage plain = without.find<QWidget>("resultsContent")->grab().toImage();
    for (ReviewApp* app : {&empty, &takenBack}) {
        // Equal column counts mean that the status column is absent, not merely empty.
        EXPECT_EQ(app->model()->columnCount(), without.model()->columnCount());
        EXPECT_FALSE(app->find<QWidget>("reviewSummary")->isVisible());
        EXPECT_TRUE(app->find<QWidget>("resultsContent")->grab().toImage() == plain);
    }
    empty.rightClickRow(0);
    EXPECT_NE(ReviewApp::openMenu()->findChild<QAction*>("confirmAction"), nullptr);
    ReviewApp::openMenu()->close();
}

}  // namespace
}  // namespace tessaline

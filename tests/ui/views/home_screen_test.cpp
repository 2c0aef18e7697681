/*
 * Drives the application window as a user would, with clicks, keys, drops and resizes, then checks
 * the controller's state, the widgets found by object name and the results page. Each test builds
 * its own AppHarness, which runs tasks inline unless it is given a ManualTaskRunner, whose tasks
 * wait for finish(). The controller's changes reach the widgets through scheduled redraws, so
 * settle() belongs between a change and a look at the widgets. A change of language or theme
 * replaces the home screen, so its widgets are looked up again afterwards.
 */
#include "ui/shell/home_screen.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMenu>
#include <QMimeData>
#include <QSet>
#include <QTest>
#include <QToolButton>

#include "app_harness.h"
#include "qt_printers.h"
#include "tests/session/manual_task_runner.h"
#include "ui/input/input_panel.h"
#include "ui/results/results_panel.h"
#include "ui/shell/notice_bar.h"
#include "ui/shell/results_page.h"
#include "ui/widgets/focus_order.h"

namespace tessaline {
namespace {

using testing_support::AppHarness;
using testing_support::settle;

TEST(HomeScreen, ChoosesItsLayoutByTheWindowWidth) {
    struct Case {
        int width;
        bool wide;
    };
    // 979 and 980 lie on either side of the threshold, and 980 already counts as wide. The harness
    // opens 1200 wide, so the narrow cases also switch from the wide layout.
    for (const Case& c : {Case{979, false}, Case{980, true}, Case{1400, true}, Case{500, false}}) {
        SCOPED_TRACE(c.width);
        AppHarness app;
        app.window->resize(c.width, 800);
        settle();
        EXPECT_EQ(app.window->homeScreen()->isWide(), c.wide);
        // The lookup finds hidden widgets too, so null means that the narrow layout has no results
        // panel at all. There the two header buttons give way to one menu button.
        EXPECT_EQ(app.find<ResultsPanel>("resultsPanel") != nullptr, c.wide);
        EXPECT_EQ(app.find<QToolButton>("moreButton") != nullptr, !c.wide);
        EXPECT_EQ(app.findAll<QAbstractButton>("headerAction").size(), c.wide ? 2 : 0);
        if (c.wide) {
            EXPECT_EQ(app.find<InputPanel>("inputPanel")->width(), kInputColumnWidth);
        }
    }
}

TEST(HomeScreen, SwitchesLayoutWhenResizedAcrossTheThreshold) {
    AppHarness app;
    // Crosses the threshold by one pixel from narrow to wide, the direction that the cases above
    // do not take.
    app.window->resize(979, 800);
    settle();
    ASSERT_FALSE(app.window->homeScreen()->isWide());
    app.window->resize(980, 800);
    settle();
    EXPECT_TRUE(app.window->homeScreen()->isWide());
    EXPECT_NE(app.find<ResultsPanel>("resultsPanel"), nullptr);
}

TEST(HomeScreen, WideHeaderShowsSampleAsTextAndStartOverAsIconButton) {
    AppHarness app;
    // Both buttons share one object name and are told apart by their place in the list: 0 is
    // Sample, 1 is Start over.
    const auto actions = app.findAll<QAbstractButton>("headerAction");
    ASSERT_EQ(actions.size(), 2);
    EXPECT_EQ(actions[0]->text(), QStringLiteral("Sample"));
    EXPECT_EQ(actions[1]->toolTip(), QStringLiteral("Start over"));
    EXPECT_FALSE(actions[1]->icon().isNull());

    QTest::mouseClick(actions[0], Qt::LeftButton);
    EXPECT_TRUE(app.controller.tables().contains("pay"));
    QTest::mouseClick(actions[1], Qt::LeftButton);
    // The click returns while the question is still open, so it can be answered here. A false
    // result would mean that nothing was asked.
    EXPECT_TRUE(app.answerStartOver(true));
    EXPECT_TRUE(app.controller.tables().empty());
}

TEST(HomeScreen, MoreMenuListsLoadSampleThenStartOverAndRunsThem) {
    // 700 is below the threshold of 980, so the header has the menu button.
    AppHarness app(findDuplicates, nullptr, {700, 800});
    auto* more = app.find<QToolButton>("moreButton");
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(more->toolTip(), QStringLiteral("More"));
    const auto entries = more->menu()->actions();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0]->text(), QStringLiteral("Load sample"));
    EXPECT_EQ(entries[1]->text(), QStringLiteral("Start over"));

    // trigger() runs an entry without opening the menu.
    entries[0]->trigger();
    EXPECT_TRUE(app.controller.tables().contains("pay"));
    entries[1]->trigger();
    EXPECT_TRUE(app.answerStartOver(true));
    EXPECT_TRUE(app.controller.tables().empty());
}

TEST(HomeScreen, HeaderActionsStayEnabledWhileBusy) {
    // Declared before the harness, so that it outlives the controller that is given it.
    testing_support::ManualTaskRunner runner;
    AppHarness app(findDuplicates, &runner);
    // The load waits in the runner, which keeps the controller busy until finish(0) below.
    app.controller.loadFile("pay", "vendor,amount\nAcme,1\n", "a.csv");
    settle();
    ASSERT_TRUE(app.controller.busy());
    for (QAbstractButton* action : app.findAll<QAbstractButton>("headerAction"))
        EXPECT_TRUE(action->isEnabled());
    runner.finish(0);
}

TEST(HomeScreen, OpensTheResultsPageOnlyAfterASuccessfulRunInTheNarrowLayout) {
    struct Case {
        const char* name;
        int width;
        bool unsetVendor;  // makes the run fail with a validation message
        bool pageOpens;
    };
    // The last case succeeds without opening a page, because the wide layout shows the results
    // beside the input.
    const Case cases[] = {
        {"narrow, run succeeds", 979, false, true},
        {"narrow, run fails", 979, true, false},
        {"wide, run succeeds", 980, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppHarness app(findDuplicates, nullptr, {c.width, 800});
        app.controller.loadSample();
        // An empty vendor leaves the run button enabled, so the failure comes from the run itself:
        // error() is set and no page opens.
        if (c.unsetVendor) app.controller.setOption("vendor", "");
        settle();
        auto* run = app.find<QAbstractButton>("runButton");
        ASSERT_TRUE(run->isEnabled());
        QTest::mouseClick(run, Qt::LeftButton);
        settle();
        EXPECT_EQ(app.window->resultsPage() != nullptr, c.pageOpens);
        EXPECT_EQ(app.controller.error().has_value(), c.unsetVendor);
    }
}

TEST(HomeScreen, ResultsPageShowsTheResultAndGoesBack) {
    AppHarness app(findDuplicates, nullptr, {700, 800});
    app.controller.loadSample();
    settle();
    // No finish() is needed with the inline runner: one settle() later the page is there.
    app.window->homeScreen()->runIfEnabled();
    settle();
    ResultsPage* page = app.window->resultsPage();
    ASSERT_NE(page, nullptr);
    // Searched from the page and not from the window, so that a label or grid elsewhere cannot
    // satisfy the test.
    EXPECT_EQ(page->findChild<QLabel*>("pageTitle")->text(), QStringLiteral("Results"));
    EXPECT_NE(page->findChild<QWidget*>("metricGrid"), nullptr);

    QTest::mouseClick(page->findChild<QToolButton*>("backButton"), Qt::LeftButton);
    settle();
    EXPECT_EQ(app.window->resultsPage(), nullptr);
    EXPECT_TRUE(app.window->homeScreen()->isVisible());
}

TEST(HomeScreen, StartOverAsksOnlyWhenAFileOrAResultWouldBeLost) {
    struct Case {
        const char* name;
        bool loadSample;
        bool clear;  // the answer, when asked
        bool asked;
        bool cleared;
    };
    const Case cases[] = {
        {"nothing loaded", false, true, false, true},
        {"sample, cancelled", true, false, true, false},
        {"sample, confirmed", true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppHarness app;
        if (c.loadSample) app.controller.loadSample();
        // Moved away from its default of 30, so that clearing shows in the options even when no
        // table was loaded. The first case also proves that a changed option alone brings up no
        // question.
        app.controller.setOption("days", "12");
        settle();
        app.findAll<QAbstractButton>("headerAction").at(1)->click();
        settle();
        // answerStartOver() returns false when no question is open, so its result tells whether
        // one was asked.
        EXPECT_EQ(app.answerStartOver(c.clear), c.asked);
        // After a cancelled question the sample must still be there and days must still be 12;
        // after a confirmed one the tables are gone and days is 30 again.
        EXPECT_EQ(app.controller.tables().empty(), c.cleared || !c.loadSample);
        EXPECT_EQ(app.controller.options().at("days") == "30", c.cleared);
    }
}

// Narrow, the results live on a page of their own, which must stay reachable after a resize.
TEST(HomeScreen, TheNarrowLayoutOffersTheResultsWhileOneExists) {
    AppHarness app;
    // The button exists in the wide layout as well, only hidden, so this pointer serves for the
    // whole test.
    auto* show = app.find<QAbstractButton>("showResultsButton");
    app.controller.loadSample();
    app.controller.run();
    settle();
    EXPECT_FALSE(show->isVisible());  // wide: the results are beside the panel

    app.window->resize(900, 700);
    settle();
    // Narrowing the window does not open the page by itself; the result is reached through the
    // button.
    ASSERT_EQ(app.window->resultsPage(), nullptr);
    ASSERT_TRUE(show->isVisible());
    EXPECT_EQ(show->text(), QStringLiteral("Show results"));
    QTest::mouseClick(show, Qt::LeftButton);
    settle();
    EXPECT_NE(app.window->resultsPage(), nullptr);

    // Wide and narrow again with no settle() in between: the button is judged by the state at the
    // end, when no result is left to show.
    app.window->resize(980, 800);
    app.controller.setOption("days", "3");  // drops the result
    app.window->resize(900, 700);
    settle();
    EXPECT_FALSE(show->isVisible());
}

// The cards per line follow the width the grid has when it is placed, however the page was
// built and sized.
TEST(HomeScreen, TheResultsPageLaysTheMetricCardsOutForItsWidth) {
    struct Case {
        int width;
        int lines;
    };
    // The same result fits on one line at 900 and needs two at 720.
    for (const Case& c : {Case{900, 1}, Case{720, 2}}) {
        SCOPED_TRACE(c.width);
        AppHarness app(findDuplicates, nullptr, {c.width, 700});
        app.controller.loadSample();
        settle();
        app.window->homeScreen()->runIfEnabled();
        settle();
        ASSERT_NE(app.window->resultsPage(), nullptr);
        QSet<int> tops;
        // Cards on one line have the same y, so the number of different values is the number of
        // lines.
        for (const QWidget* card : app.findAll<QWidget>("metricCard")) tops << card->y();
        EXPECT_EQ(tops.size(), c.lines);
    }
}

TEST(HomeScreen, TabGoesThroughTheHeaderThenTheInputColumnTopToBottom) {
    AppHarness app;
    app.controller.loadSample();
    app.controller.run();
    // Fields made again after the run, as after a new file: Qt alone would put them last.
    app.controller.loadSample();
    settle();
    QStringList names;
    for (QWidget* widget : focusOrder(app.window->homeScreen())) {
        const QString name = widget->objectName();
        const QString field = widget->parentWidget()->objectName();
        // Every option's control has the same object name, so the name of the field around it is
        // listed instead.
        names << (name == QStringLiteral("optionControl") ? field : name);
    }
    const QStringList expected{
        "languageMenu",   "headerAction",   "headerAction", "chooseFileButton", "option_vendor",
        "option_amount",  "option_invoice", "option_date",  "option_days",      "option_checks",
        "option_minimum", "option_details", "runButton"};
    // Compares the 13 entries up to the run button and leaves open what follows them. The whole
    // order is printed when they differ.
    EXPECT_EQ(names.mid(0, expected.size()), expected) << names.join(u' ').toStdString();

    // Without an active window no widget holds the keyboard focus, and focusWidget() would give
    // null below.
    app.window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(app.window.get()));
    auto* choose = app.find<QWidget>("chooseFileButton");
    choose->setFocus();
    QTest::keyClick(choose, Qt::Key_Tab);
    // Key presses confirm that Qt really moves in the order listed above. The focus lands on the
    // control, so its parent carries the field's name.
    EXPECT_EQ(QApplication::focusWidget()->parentWidget()->objectName(),
              QStringLiteral("option_vendor"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), choose);

    // The switch, and the currency column it brings, take their places in the column.
    auto* days = app.find<QWidget>("option_days")->findChild<QWidget*>("optionControl");
    days->setFocus();
    QTest::keyClick(days, Qt::Key_Tab);
    QWidget* toggle = QApplication::focusWidget();
    ASSERT_EQ(toggle->parentWidget()->objectName(), QStringLiteral("option_checks"));
    // Space turns the switch on, which adds the currency field. The switch itself must survive
    // that redraw, since the next key goes to the same pointer.
    QTest::keyClick(toggle, Qt::Key_Space);
    settle();
    QTest::keyClick(toggle, Qt::Key_Backtab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    // Two steps back from the switch. This field is not in the list above, because it appears with
    // the switch; placed at the end of the order, it would not be reached here.
    EXPECT_EQ(QApplication::focusWidget()->parentWidget()->objectName(),
              QStringLiteral("option_currency"));
}

TEST(HomeScreen, LanguageChangeRebuildsTheViewAndKeepsTheController) {
    AppHarness app;
    app.controller.loadSample();
    settle();
    // Kept for its address alone: the language change replaces the screen, so this pointer must
    // not be followed afterwards.
    const HomeScreen* before = app.window->homeScreen();

    app.language.applyLanguage(QStringLiteral("ar"));
    settle();
    EXPECT_NE(app.window->homeScreen(), before);
    EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::RightToLeft);
    EXPECT_TRUE(app.window->homeScreen()->isRightToLeft());
    // The new screen still names the loaded file, because the controller and its tables were not
    // rebuilt.
    EXPECT_EQ(app.find<QLabel>("fileLine")->text(), QStringLiteral("sample-pay.csv \u00B7 9 rows"));

    // The layout direction belongs to the whole application and would otherwise outlast this test.
    app.language.applyLanguage(QStringLiteral("en"));
    settle();
    EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::LeftToRight);
}

TEST(HomeScreen, FollowsTheSystemDarkSettingWithTheDarkStatusColours) {
    AppHarness app;
    app.controller.loadSample();
    settle();
    const HomeScreen* before = app.window->homeScreen();
    // Takes the place of a change in the system's setting, so the test does not depend on the
    // desktop it runs on.
    app.window->setDarkTheme(true);
    settle();
    EXPECT_NE(app.window->homeScreen(), before);
    EXPECT_EQ(app.window->palette().color(QPalette::Window), QColor(0x0B, 0x14, 0x18));
    // The status colours are kept in the view's theme and not in the Qt palette, so they need a
    // check of their own.
    EXPECT_EQ(app.window->context().theme.status.good, darkStatusPalette().good);
    EXPECT_EQ(app.find<QLabel>("fileLine")->text(), QStringLiteral("sample-pay.csv \u00B7 9 rows"));

    // The window's palette changes at once, so it can be read without settle().
    app.window->setDarkTheme(false);
    EXPECT_EQ(app.window->palette().color(QPalette::Window), QColor(0xF4, 0xF9, 0xFB));
}

TEST(HomeScreen, WindowCarriesTheApplicationTitle) {
    AppHarness app;
    EXPECT_EQ(app.window->windowTitle(), QStringLiteral("Tessaline \u2013 Kelvora"));
}

TEST(HomeScreen, CtrlEnterRunsOnlyWhenTheRunButtonIsEnabled) {
    AppHarness app;
    // Nothing is loaded yet, so the shortcut must leave the result null.
    QTest::keyClick(app.window.get(), Qt::Key_Return, Qt::ControlModifier);
    settle();
    EXPECT_EQ(app.controller.result(), nullptr);

    app.controller.loadSample();
    settle();
    QTest::keyClick(app.window.get(), Qt::Key_Return, Qt::ControlModifier);
    settle();
    EXPECT_NE(app.controller.result(), nullptr);
}

// From the narrow layout's results page the shortcuts go back to the home screen, where the
// progress of the run or the loaded file is shown.
TEST(HomeScreen, ShortcutsOnTheResultsPageActOnTheHomeScreen) {
    testing_support::ManualTaskRunner runner;
    AppHarness app(findDuplicates, &runner, {700, 800});
    app.controller.loadSample();
    app.window->homeScreen()->runIfEnabled();
    // The sample loads without the runner, so the one waiting task is the run, and finishing it
    // opens the page.
    runner.finish(0);
    settle();
    ASSERT_NE(app.window->resultsPage(), nullptr);

    QTest::keyClick(app.window.get(), Qt::Key_Return, Qt::ControlModifier);
    settle();
    // The new run is still waiting, yet the page is already closed: the shortcut goes back at the
    // start of the run, which lets the busy bar be seen.
    ASSERT_EQ(runner.pendingCount(), 1U);
    EXPECT_EQ(app.window->resultsPage(), nullptr);
    EXPECT_TRUE(app.find<QWidget>("busyBar")->isVisible());
    runner.finish(0);
    settle();
    EXPECT_NE(app.window->resultsPage(), nullptr);  // the new result, on its page again

    QTest::keyClick(app.window.get(), Qt::Key_O, Qt::ControlModifier);
    settle();
    // No answer was set, so the dialog counts as cancelled; the page closes all the same.
    EXPECT_EQ(app.dialogs.openCount, 1);
    EXPECT_EQ(app.window->resultsPage(), nullptr);
}

TEST(HomeScreen, CtrlOOpensTheFileDialog) {
    AppHarness app;
    // Set before the key press, because the scripted dialog answers as soon as it is asked.
    app.dialogs.openAnswer = app.file("payments.csv", "vendor,amount\nAcme,10.00\n");
    QTest::keyClick(app.window.get(), Qt::Key_O, Qt::ControlModifier);
    settle();
    EXPECT_EQ(app.dialogs.openCount, 1);
    ASSERT_TRUE(app.controller.tables().contains("pay"));
    // The bare file name, without the temporary folder it was read from.
    EXPECT_EQ(app.controller.tables().at("pay")->fileName(), "payments.csv");
}

// Drops the mime data on the window; returns whether the drag was accepted.
bool drop(MainView& window, QMimeData& data) {
    const QPoint centre = window.rect().center();
    // A drop follows only an accepted drag, as in Qt's own delivery. sendEvent() returns after the
    // event is handled, and the events merely point to the data, which stays the caller's and must
    // live through the call.
    QDragEnterEvent enter(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent dropped(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &dropped);
    return true;
}

TEST(HomeScreen, DroppingATableFileLoadsItLikeTheFileButton) {
    AppHarness app;
    QMimeData data;
    // The upper-case ending must be accepted, and the name is kept as written.
    data.setUrls({QUrl::fromLocalFile(app.file("Ledger.CSV", "vendor,amount\nAcme,10.00\n"))});
    ASSERT_TRUE(drop(*app.window, data));
    settle();
    ASSERT_TRUE(app.controller.tables().contains("pay"));
    EXPECT_EQ(app.controller.tables().at("pay")->fileName(), "Ledger.CSV");
}

TEST(HomeScreen, RefusesDropsOfOtherFilesOrOfSeveral) {
    AppHarness app;
    const QString csv = app.file("a.csv", "vendor,amount\nAcme,10.00\n");
    const QString pdf = app.file("a.pdf", "%PDF");
    struct Case {
        const char* name;
        QList<QUrl> urls;
    };
    // In each case one thing alone is wrong: the two files are both good tables, so their number
    // is the reason, and the web address ends in .csv, so the reason is that it is not local.
    const Case cases[] = {
        {"not a table file", {QUrl::fromLocalFile(pdf)}},
        {"two files", {QUrl::fromLocalFile(csv), QUrl::fromLocalFile(csv)}},
        {"not a local file", {QUrl(QStringLiteral("https://example.com/a.csv"))}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QMimeData data;
        data.setUrls(c.urls);
        // The refusal comes when the drag enters, so no drop event is sent. One window serves all
        // the cases, and the check after the loop covers them together.
        EXPECT_FALSE(drop(*app.window, data));
    }
    EXPECT_TRUE(app.controller.tables().empty());
}

TEST(HomeScreen, DroppingAFileTooLargeShowsTheSizeNoticeOnly) {
    AppHarness app;
    app.controller.loadSample();
    const QString path = app.file("big.csv", "");
    QFile big(path);
    // One byte over the limit of 20971520. The drag is still accepted, and the size is judged
    // after the drop.
    ASSERT_TRUE(big.resize(20971521));
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    ASSERT_TRUE(drop(*app.window, data));
    settle();
    EXPECT_EQ(app.window->noticeBar()->message(), QStringLiteral("The file is larger than 20 MB."));
    // The table loaded before stays in place, and error() stays empty because the refusal is told
    // in the notice bar alone.
    EXPECT_EQ(app.controller.tables().at("pay")->fileName(), "sample-pay.csv");
    EXPECT_FALSE(app.controller.error().has_value());
}

}  // namespace
}  // namespace tessaline

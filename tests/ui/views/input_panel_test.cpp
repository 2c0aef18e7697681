/*
 * Drives the input panel through a whole app built by AppHarness and checks what its widgets show
 * and what the controller and the settings store hold afterwards. A test acts through the
 * controller, a widget or the file dialog's prepared answer, calls settle(), and only then reads
 * the panel. Option fields are looked up by object name, and loading a table or starting over
 * replaces them, so a pointer taken earlier is afterwards good only for comparing addresses. Tests
 * that need the busy state pass in a ManualTaskRunner, which holds work back until finish() is
 * called.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QWheelEvent>
#include <functional>
#include <string_view>
#include <utility>

#include "app_harness.h"
#include "qt_printers.h"
#include "tests/session/manual_task_runner.h"
#include "ui/input/error_banner.h"
#include "ui/shell/notice_bar.h"

namespace tessaline {
namespace {

using testing_support::AppHarness;
using testing_support::settle;

// The third header is empty on purpose, so the panel has to name that column itself. There is one
// data row, and none of the headers is spelled like the sample's.
const QByteArray kOtherPayments = "Supplier,Paid,,Bill\nAcme,10.00,x,B-1\n";

// The fields as the card lays them out, top to bottom.
QStringList optionFieldsInOrder(const AppHarness& app) {
    // Walks the layout rather than the child list, because the layout order is what the user sees
    // and the tests compare the result as an ordered list.
    QStringList names;
    const QLayout* layout = app.find<QWidget>("optionsCard")->layout();
    for (int i = 0; i < layout->count(); ++i) {
        const QWidget* field = layout->itemAt(i)->widget();
        // A layout item that is a spacer or a nested layout has no widget, so the null test must
        // come before the name is read.
        if (field && field->objectName().startsWith(QStringLiteral("option_")))
            names << field->objectName();
    }
    return names;
}

QStringList entries(const QComboBox* box) {
    QStringList texts;
    for (int i = 0; i < box->count(); ++i) texts << box->itemText(i);
    return texts;
}

// Every option's control has the same object name, "optionControl", so the search goes through the
// option's own wrapper widget first. findChild also filters by type and gives null if the control
// is not a combo box, which the callers would dereference.
QComboBox* columnBox(const AppHarness& app, const char* option) {
    return app.find<QWidget>(QStringLiteral("option_") + QLatin1String(option))
        ->findChild<QComboBox*>("optionControl");
}

QLineEdit* numberField(const AppHarness& app, const char* option) {
    return app.find<QWidget>(QStringLiteral("option_") + QLatin1String(option))
        ->findChild<QLineEdit*>("optionControl");
}

QLineEdit* daysField(const AppHarness& app) { return numberField(app, "days"); }

QAbstractButton* checksSwitch(const AppHarness& app) {
    return app.find<QWidget>("option_checks")->findChild<QAbstractButton*>("optionControl");
}

TEST(InputPanel, BeforeAnyFileShowsOnlyTheFieldsWithoutAColumnAndCannotRun) {
    AppHarness app;
    // Four options exist without a table. The ones that name a column are absent, so columnBox()
    // may not be called until a table is loaded.
    EXPECT_EQ(optionFieldsInOrder(app),
              (QStringList{"option_days", "option_checks", "option_minimum", "option_details"}));
    EXPECT_EQ(daysField(app)->text(), QStringLiteral("30"));
    EXPECT_FALSE(checksSwitch(app)->isChecked());
    EXPECT_EQ(numberField(app, "minimum")->text(), QString());
    EXPECT_EQ(app.find<QLabel>("fileBadge")->accessibleName(), QStringLiteral("1"));
    EXPECT_EQ(app.find<QLabel>("fileLine")->text(),
              QStringLiteral("CSV or XLSX: vendor, amount, invoice number, date"));
    EXPECT_EQ(app.find<QPushButton>("chooseFileButton")->text(),
              QStringLiteral("Choose CSV or XLSX"));
    EXPECT_FALSE(app.find<QPushButton>("runButton")->isEnabled());
    EXPECT_FALSE(app.find<ErrorBanner>("errorBanner")->isVisible());
    EXPECT_FALSE(app.find<QProgressBar>("busyBar")->isVisible());
}

TEST(InputPanel, AfterTheSampleShowsTheFileTheColumnsAndCanRun) {
    AppHarness app;
    app.controller.loadSample();
    settle();
    EXPECT_EQ(app.find<QLabel>("fileBadge")->accessibleName(), QStringLiteral("File loaded"));
    EXPECT_EQ(app.find<QLabel>("fileLine")->text(), QStringLiteral("sample-pay.csv \u00B7 9 rows"));
    EXPECT_EQ(app.find<QPushButton>("chooseFileButton")->text(), QStringLiteral("Replace file"));
    // The column fields come ahead of the four that were there before the load, so the whole list
    // is compared and not only the new names.
    EXPECT_EQ(optionFieldsInOrder(app),
              (QStringList{"option_vendor", "option_amount", "option_invoice", "option_date",
                           "option_days", "option_checks", "option_minimum", "option_details"}));
    EXPECT_EQ(columnBox(app, "vendor")->currentText(), QStringLiteral("vendor"));
    EXPECT_TRUE(app.find<QPushButton>("runButton")->isEnabled());
}

TEST(InputPanel, OnlyOptionalColumnsOfferNoneFirst) {
    AppHarness app;
    app.controller.loadSample();
    settle();
    const QStringList columns{"vendor", "invoice", "date", "amount", "payment"};
    EXPECT_EQ(entries(columnBox(app, "vendor")), columns);
    EXPECT_EQ(entries(columnBox(app, "amount")), columns);
    // The extra first entry moves every column down by one in the optional boxes: "vendor" is
    // index 0 in the vendor box but index 1 in the invoice box. A handler that turns an index into
    // a column has to allow for this.
    EXPECT_EQ(entries(columnBox(app, "invoice")), QStringList{"(none)"} + columns);
    EXPECT_EQ(entries(columnBox(app, "date")), QStringList{"(none)"} + columns);
}

TEST(InputPanel, OffersAnEmptyHeaderByItsKeyAndRemakesFieldsForNewColumns) {
    AppHarness app;
    app.controller.loadSample();
    settle();
    // Kept only to compare its address with the new box; the load below replaces the fields, so it
    // must not be dereferenced after that.
    QComboBox* before = columnBox(app, "vendor");
    // The harness's dialogs give this path as the user's choice, so it has to be set before the
    // button is clicked.
    app.dialogs.openAnswer = app.file("other.csv", kOtherPayments);
    QTest::mouseClick(app.find<QPushButton>("chooseFileButton"), Qt::LeftButton);
    settle();
    QComboBox* after = columnBox(app, "vendor");
    EXPECT_NE(after, before);
    // The empty header is offered as "column3", its position counted from one, so the user can
    // still choose that column.
    EXPECT_EQ(entries(after), (QStringList{"Supplier", "Paid", "column3", "Bill"}));
    EXPECT_EQ(app.find<QLabel>("fileLine")->text(), QStringLiteral("other.csv \u00B7 1 rows"));
}

TEST(InputPanel, ChoosingAnEntryStoresItsKeyAndNoneStoresNothing) {
    AppHarness app;
    app.controller.loadSample();
    settle();
    QComboBox* invoice = columnBox(app, "invoice");
    // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the user.
    // The test therefore emits it by hand to reach the panel's handler.
    invoice->setCurrentIndex(0);
    emit invoice->activated(0);
    // What is stored for "(none)" is an empty string, not the label, so the label never gets into
    // the options.
    EXPECT_EQ(app.controller.options().at("invoice"), "");
    QComboBox* vendor = columnBox(app, "vendor");
    // The box still stands at index 0 here, so the handler has to use the index the signal
    // carries. Entry 4 of vendor, invoice, date, amount, payment is "payment".
    emit vendor->activated(4);
    EXPECT_EQ(app.controller.options().at("vendor"), "payment");
}

// A drop-down must never show a column the run would not use.
TEST(InputPanel, ShowsNoColumnForAValueThatNamesNoneAndNoneForAnEmptyOptionalOne) {
    AppHarness app;
    app.controller.loadSample();
    // Three different cases: a required column with an unknown name, a required column left empty,
    // and an optional column left empty. The first two must look unset, while the third is a valid
    // choice and shows "(none)".
    app.controller.setOption("amount", "nosuchcolumn");
    app.controller.setOption("vendor", "");
    app.controller.setOption("invoice", "");
    settle();
    for (const char* option : {"amount", "vendor"}) {
        SCOPED_TRACE(option);
        // With index -1 a QComboBox shows its placeholder text instead of an entry, which is why
        // the index and the placeholder are checked together.
        EXPECT_EQ(columnBox(app, option)->currentIndex(), -1);
        EXPECT_TRUE(columnBox(app, option)->property("unset").toBool());
        EXPECT_EQ(columnBox(app, option)->placeholderText(), QStringLiteral("Choose a column"));
    }
    // Showing the value as unset must not rewrite it: the unknown name stays in the options.
    EXPECT_EQ(app.controller.options().at("amount"), "nosuchcolumn");
    EXPECT_EQ(columnBox(app, "invoice")->currentText(), QStringLiteral("(none)"));
}

// The wheel turned over the options scrolls the panel; it changes a drop-down only once the
// user has given it the focus.
TEST(InputPanel, TheWheelScrollsPastADropDownThatHasNoFocus) {
    AppHarness app(findDuplicates, nullptr, {1200, 360});
    app.controller.loadSample();
    settle();
    QComboBox* vendor = columnBox(app, "vendor");
    auto* panel = app.find<QScrollArea>("inputPanel");
    // The low window has to make the panel overflow. Without room to scroll, the later check that
    // the scroll bar moved could not succeed.
    ASSERT_GT(panel->verticalScrollBar()->maximum(), 0);
    const auto turnWheel = [&] {
        const QPointF at(vendor->width() / 2.0, vendor->height() / 2.0);
        // An angle delta of -120 is one notch of an ordinary wheel, turned towards the user: down
        // for a scroll area, the next entry for a combo box. The global position is worked out on
        // each call because the first turn moves the box on the screen.
        QWheelEvent wheel(at, vendor->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        // As from the mouse: Qt passes only such wheel events on to the parents, and sendEvent
        // would mark it as made by the program.
        QSpontaneKeyEvent::setSpontaneous(&wheel);
        QCoreApplication::instance()->notify(vendor, &wheel);
        settle();
    };
    turnWheel();
    EXPECT_EQ(vendor->currentText(), QStringLiteral("vendor"));
    EXPECT_EQ(app.controller.options().at("vendor"), "vendor");
    EXPECT_GT(panel->verticalScrollBar()->value(), 0);

    // A widget gets the keyboard focus only in an active window, so the window is activated and
    // waited for before setFocus(). Otherwise the second turn would repeat the case without focus.
    app.window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(app.window.get()));
    vendor->setFocus();
    turnWheel();
    EXPECT_NE(vendor->currentText(), QStringLiteral("vendor"));
}

// In a window too low for the whole column, a run that starts and an error that appears are
// scrolled into view.
TEST(InputPanel, ScrollsTheProgressBarAndTheErrorIntoView) {
    // Declared before the harness, which is given its address, so that it is destroyed after the
    // harness.
    testing_support::ManualTaskRunner runner;
    AppHarness app(findDuplicates, &runner, {1200, 360});
    app.controller.loadSample();
    settle();
    auto* panel = app.find<QScrollArea>("inputPanel");
    // isVisible() stays true for a widget that is merely scrolled out of sight, so the rectangle
    // is also compared in viewport coordinates. The whole block has to fit: in a viewport 300
    // high, a block 40 high at y 290 ends at 330 and does not count as in view.
    const auto inView = [&](const char* name) {
        const QWidget* block = app.find<QWidget>(QString::fromLatin1(name));
        const QRect shown(block->mapTo(panel->viewport(), QPoint(0, 0)), block->size());
        return block->isVisible() && panel->viewport()->rect().contains(shown);
    };
    panel->verticalScrollBar()->setValue(0);
    // Shows that the bottom of the column is out of sight at scroll position 0, so the panel has
    // to scroll by itself for the checks that follow.
    ASSERT_FALSE(inView("runButton"));

    app.controller.run();
    settle();
    EXPECT_TRUE(inView("busyBar"));

    // Back to the top, or the error could be in view merely because the progress bar had been
    // scrolled to.
    panel->verticalScrollBar()->setValue(0);
    app.controller.setOption("vendor", "");  // the run now fails with a message
    // The first run has to end before the next one starts. The second run is the one that meets
    // the empty vendor option and leaves the error.
    runner.finish(0);
    app.controller.run();
    runner.finish(0);
    settle();
    ASSERT_TRUE(app.controller.error().has_value());
    EXPECT_TRUE(inView("errorBanner"));
}

TEST(InputPanel, TheThoroughChecksSwitchTogglesByKeyAndClickAndIsRemembered) {
    AppHarness app;
    auto* field = app.find<QWidget>("option_checks");
    QAbstractButton* toggle = checksSwitch(app);
    const QList<QLabel*> texts = field->findChildren<QLabel*>();
    // Stops the test here if the labels are not exactly the name and the hint, since both are used
    // by index below.
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[0]->text(), QStringLiteral("Thorough checks"));
    EXPECT_EQ(texts[0]->buddy(), toggle);
    EXPECT_EQ(texts[1]->objectName(), QStringLiteral("optionHint"));
    // The index depends on the order of the tool's options. Vendor, amount, invoice, date,
    // currency and days take 0 to 5, and currency counts even while the card does not show it. An
    // option added earlier in the list moves this index.
    EXPECT_EQ(texts[1]->text().toStdString(), toolDefinition().options[6].hint);
    EXPECT_GT(texts[1]->y(), texts[0]->y()) << "the hint goes under the label";
    EXPECT_EQ(toggle->accessibleName(), QStringLiteral("Thorough checks"));

    app.window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(app.window.get()));
    toggle->setFocus();
    // The steps build on one another: the switch starts at standard and each step flips what the
    // last one left. The fourth clicks the hint text, which has to toggle the switch just as the
    // button does.
    const std::pair<std::function<void()>, const char*> steps[] = {
        {[&] { QTest::keyClick(toggle, Qt::Key_Space); }, "thorough"},
        {[&] { QTest::keyClick(toggle, Qt::Key_Space); }, "standard"},
        {[&] { QTest::mouseClick(toggle, Qt::LeftButton); }, "thorough"},
        {[&] { QTest::mouseClick(texts[1], Qt::LeftButton); }, "standard"},
    };
    for (const auto& [step, checks] : steps) {
        SCOPED_TRACE(checks);
        step();
        settle();
        EXPECT_EQ(app.controller.options().at("checks"), checks);
        EXPECT_EQ(checksSwitch(app)->isChecked(), std::string_view(checks) == "thorough");
        EXPECT_EQ(app.store.values.at("option.checks"), QString::fromLatin1(checks));
    }
    // Keeping the same widget matters for the keyboard: a switch made anew on each change would
    // lose the focus between two presses of the space bar.
    EXPECT_EQ(checksSwitch(app), toggle) << "the switch follows the value; it is not made anew";
}

// A preference, not data: no file, sample or start over turns the switch off.
TEST(InputPanel, TheSwitchStaysOnThroughANewFileTheSampleAndStartOver) {
    struct Case {
        const char* name;
        std::function<void(AppHarness&)> action;
        const char* days;  // as before the switch: only a new file keeps the typed value
    };
    // The header actions are picked by position: 0 loads the sample and 1 starts over. Days is
    // changed to 9 as a contrast to the switch: the sample and start over put it back to 30, while
    // a chosen file leaves it alone.
    const Case cases[] = {
        {"a file chosen",
         [](AppHarness& app) {
             app.dialogs.openAnswer = app.file("other.csv", kOtherPayments);
             QTest::mouseClick(app.find<QPushButton>("chooseFileButton"), Qt::LeftButton);
         },
         "9"},
        {"the sample",
         [](AppHarness& app) { app.findAll<QAbstractButton>("headerAction").at(0)->click(); },
         "30"},
        {"start over",
         [](AppHarness& app) {
             app.findAll<QAbstractButton>("headerAction").at(1)->click();
             // The question has to be on screen before it can be answered. A failed ASSERT inside
             // this lambda leaves only the lambda, so the checks after the action still run.
             settle();
             ASSERT_TRUE(app.answerStartOver(true));
         },
         "30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppHarness app;
        app.controller.loadSample();
        settle();
        QTest::mouseClick(checksSwitch(app), Qt::LeftButton);
        app.controller.setOption("days", "9");
        settle();
        c.action(app);
        settle();
        EXPECT_EQ(daysField(app)->text(), QString::fromLatin1(c.days));
        EXPECT_TRUE(checksSwitch(app)->isChecked());
        EXPECT_EQ(app.controller.options().at("checks"), "thorough");
        EXPECT_EQ(app.store.values.at("option.checks"), QStringLiteral("thorough"));
    }
}

// Only thorough checks read the currency column; the standard rules ignore it.
TEST(InputPanel, OffersTheCurrencyColumnOnlyWhileThoroughChecksAreOn) {
    AppHarness app;
    // The file has no invoice or date column, yet those two fields are expected all the same: they
    // belong to the options and not to the file's headers.
    app.controller.loadFile("pay", "vendor,amount,currency\nAcme,10.00,EUR\n", "eur.csv");
    settle();
    const QStringList standard{"option_vendor",  "option_amount", "option_invoice",
                               "option_date",    "option_days",   "option_checks",
                               "option_minimum", "option_details"};
    EXPECT_EQ(optionFieldsInOrder(app), standard);

    QTest::mouseClick(checksSwitch(app), Qt::LeftButton);
    settle();
    QStringList thorough = standard;
    // Position 4 lies between date and days, so the field has to appear among the columns and not
    // at the end of the card.
    thorough.insert(4, QStringLiteral("option_currency"));
    EXPECT_EQ(optionFieldsInOrder(app), thorough);
    EXPECT_EQ(columnBox(app, "currency")->currentText(), QStringLiteral("currency"));
    EXPECT_EQ(entries(columnBox(app, "currency")).first(), QStringLiteral("(none)"));

    QTest::mouseClick(checksSwitch(app), Qt::LeftButton);
    settle();
    EXPECT_EQ(optionFieldsInOrder(app), standard);
    EXPECT_EQ(app.controller.options().at("currency"), "currency") << "kept for the next time";
}

TEST(InputPanel, DaysFieldStoresTrimmedEditsAndKeepsTheTypedText) {
    AppHarness app;
    QLineEdit* days = daysField(app);
    days->setFocus();
    // Selecting everything makes the typing replace the 30 already there instead of adding to it.
    days->selectAll();
    QTest::keyClicks(days, QStringLiteral(" 14 "));
    settle();
    EXPECT_EQ(app.controller.options().at("days"), "14");
    // The field must survive its own edit. If the panel wrote the trimmed value back or remade the
    // field, the spaces and the cursor would change under the user's hands.
    EXPECT_EQ(daysField(app), days);
    EXPECT_EQ(days->text(), QStringLiteral(" 14 "));
}

TEST(InputPanel, DaysFieldIsMadeAnewWhenTablesComeOrGoOrOptionsAreReset) {
    struct Case {
        const char* name;
        std::function<void(AppController&)> action;
        const char* shown;
    };
    const Case cases[] = {
        {"a table is loaded", [](AppController& c) { c.loadSample(); }, "30"},
        {"start over with no table", [](AppController& c) { c.startOver(); }, "30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppHarness app;
        QLineEdit* days = daysField(app);
        // Nothing is selected, so the 5 goes after the existing 30. An edited text is needed here,
        // because an untouched field would show 30 whether it was remade or not.
        QTest::keyClicks(days, QStringLiteral("5"));  // "305"
        settle();
        c.action(app.controller);
        settle();
        EXPECT_EQ(daysField(app)->text(), QString::fromLatin1(c.shown));
    }
}

TEST(InputPanel, WhileBusyShowsProgressAndOnlyTheRunButtonIsDisabled) {
    testing_support::ManualTaskRunner runner;
    AppHarness app(findDuplicates, &runner);
    // The sample's columns are there without a call to finish(), while the loadFile() below waits
    // for the runner. The panel is thus busy with a table already loaded, which is why the vendor
    // box can be checked.
    app.controller.loadSample();
    app.controller.loadFile("pay", kOtherPayments.toStdString(), "other.csv");
    settle();
    EXPECT_TRUE(app.find<QProgressBar>("busyBar")->isVisible());
    EXPECT_FALSE(app.find<QPushButton>("runButton")->isEnabled());
    EXPECT_TRUE(app.find<QPushButton>("chooseFileButton")->isEnabled());
    EXPECT_TRUE(columnBox(app, "vendor")->isEnabled());
    EXPECT_TRUE(daysField(app)->isEnabled());

    runner.finish(0);
    settle();
    EXPECT_FALSE(app.find<QProgressBar>("busyBar")->isVisible());
    EXPECT_TRUE(app.find<QPushButton>("runButton")->isEnabled());
}

TEST(InputPanel, CancellingTheDialogChangesNothing) {
    AppHarness app;
    app.controller.loadSample();
    settle();
    // No answer was set for the dialog, which here stands for a cancelled one. The open count
    // below proves that the dialog was really asked for.
    QTest::mouseClick(app.find<QPushButton>("chooseFileButton"), Qt::LeftButton);
    settle();
    EXPECT_EQ(app.dialogs.openCount, 1);
    EXPECT_EQ(app.controller.tables().at("pay")->fileName(), "sample-pay.csv");
    EXPECT_TRUE(app.window->noticeBar()->message().isEmpty());
}

TEST(InputPanel, AFileOverTheLimitShowsTheNoticeAndLeavesTableAndBanner) {
    AppHarness app;
    app.controller.loadSample();
    app.controller.loadFile("pay", "", "empty.csv");  // sets the banner
    const QString path = app.file("huge.csv", "");
    // 20 * 1024 * 1024 is 20971520, so this is one byte over the limit. Resizing gives the file
    // its length without writing the content, and a failed resize would leave an empty file that
    // tests something else.
    ASSERT_TRUE(QFile(path).resize(20971521));
    app.dialogs.openAnswer = path;
    settle();
    QTest::mouseClick(app.find<QPushButton>("chooseFileButton"), Qt::LeftButton);
    settle();
    EXPECT_EQ(app.window->noticeBar()->message(), QStringLiteral("The file is larger than 20 MB."));
    EXPECT_EQ(app.controller.tables().at("pay")->fileName(), "sample-pay.csv");
    // The banner still shows the message of the earlier empty file: the size refusal goes to the
    // notice bar and neither replaces nor clears the banner.
    EXPECT_EQ(app.find<ErrorBanner>("errorBanner")->message(),
              QStringLiteral("The file is empty."));
}

TEST(InputPanel, AFailedLoadKeepsTheEarlierTableAndShowsTheMessageUnchanged) {
    AppHarness app;
    app.controller.loadSample();
    // A value other than the default 30, so that a reset caused by the failed load would be
    // noticed.
    app.controller.setOption("days", "12");
    settle();
    app.dialogs.openAnswer = app.file("old.xls", "not a workbook");
    QTest::mouseClick(app.find<QPushButton>("chooseFileButton"), Qt::LeftButton);
    settle();
    auto* banner = app.find<ErrorBanner>("errorBanner");
    EXPECT_TRUE(banner->isVisible());
    EXPECT_EQ(banner->message(),
              QStringLiteral("Old .xls files are not supported. Save the file as .xlsx or .csv."));
    EXPECT_EQ(app.find<QLabel>("fileLine")->text(), QStringLiteral("sample-pay.csv \u00B7 9 rows"));
    EXPECT_EQ(columnBox(app, "vendor")->currentText(), QStringLiteral("vendor"));
    EXPECT_EQ(daysField(app)->text(), QStringLiteral("12"));
}

TEST(InputPanel, AFileThatCannotBeReadIsExplainedInANotice) {
    AppHarness app;
    // The name lies in the harness's folder but no file is created there, so the reading itself
    // fails.
    app.dialogs.openAnswer = app.folder.filePath(QStringLiteral("gone.csv"));
    QTest::mouseClick(app.find<QPushButton>("chooseFileButton"), Qt::LeftButton);
    settle();
    // Only the fixed beginning is compared; the reason that follows is left open.
    EXPECT_TRUE(
        app.window->noticeBar()->message().startsWith(QStringLiteral("Could not read the file: ")));
    EXPECT_TRUE(app.controller.tables().empty());
}

}  // namespace
}  // namespace tessaline

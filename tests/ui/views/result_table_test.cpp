// The result table beyond showing rows: sorting by a column, picking a row (with the mouse, the
// arrows or a finding), copying it, opening its pair, and the layout of its cells and header.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QHeaderView>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <algorithm>

#include "analysis/amount.h"
#include "qt_printers.h"
#include "results_harness.h"
#include "ui/results/finding_card.h"
#include "ui/results/result_table_model.h"
#include "ui/results/sort_header.h"
#include "ui/shell/home_screen.h"

namespace tessaline {
namespace {

using testing_support::AppHarness;
using testing_support::ResultsHarness;
using testing_support::resultWith;
using testing_support::settle;

// A pairs table as the duplicate search writes it: row i pairs the file rows 2i+2 and 2i+3,
// its amount jumps around (so table order is no amount order, and the largest amounts lie past
// the first 200 rows), and every third row is graded high, the others medium.
ResultTable pairsTable(std::size_t rows) {
    // Rows and grades start empty and are filled together in the loop. The two lists run side by
    // side, so every row needs exactly one grade at the same index.
    ResultTable made{"Possible duplicate payments",
                     {"Rows", "Vendor", "Invoices", "Dates", "Amount", "Why"},
                     {},
                     {}};
    for (std::size_t i = 0; i < rows; ++i) {
        // The numbers start at 2 because row 1 of a file is its header: table row 0 gives "2 & 3"
        // and table row 1 gives "4 & 5".
        const std::string rowNumbers =
            std::to_string(2 * i + 2) + " & " + std::to_string(2 * i + 3);
        // Row 0 gets 0.50, row 1 gets 7,919.50 and row 13 wraps round to 2,947.50. As 7919 shares
        // no factor with 100000, no amount repeats within the first 100000 rows, so sorting by
        // amount has one possible outcome.
        const double amount = static_cast<double>((i * 7919) % 100000) + 0.5;
        made.rows.push_back({rowNumbers, "Vendor " + std::to_string(i), "I-1 / I-2",
                             "2026-01-02 / 2026-01-05", formatAmount(amount), "Same"});
        made.rowSeverities.push_back(i % 3 == 0 ? Severity::high : Severity::medium);
    }
    return made;
}

// The findings that go with the rows: the high ones in table order, then the medium ones.
FindingList pairFindings(const ResultTable& table) {
    FindingList found;
    // The grade is the outer loop, which puts all the high findings first. For five rows the
    // findings come from table rows 0, 3, 1, 2, 4, so a finding's position is not its row's
    // position.
    for (const Severity grade : {Severity::high, Severity::medium})
        for (std::size_t row = 0; row < table.rows.size(); ++row)
            if (table.rowSeverities[row] == grade)
                found.push_back(
                    {grade, "finding of " + std::string(table.rows[row][0]), "", "1.00"});
    return found;
}

constexpr int kAmountColumn = 4;

ResultTableModel* modelOf(const ResultsHarness& app) {
    // The cast is not checked at run time. It holds as long as the view uses the ResultTableModel
    // directly, with no proxy model in between.
    return static_cast<ResultTableModel*>(app.resultTable()->model());
}

SortHeader* headerOf(const ResultsHarness& app) {
    return static_cast<SortHeader*>(app.resultTable()->horizontalHeader());
}

void clickHeader(const ResultsHarness& app, int column) {
    QHeaderView* header = app.resultTable()->horizontalHeader();
    // Aims at the middle of the section, away from the edges where a press could start resizing.
    // The viewport position already allows for horizontal scrolling: a section that begins at 300
    // and is 80 wide is clicked at 340.
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                    header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    settle();
}

QPoint rowCentre(const QTableView* view, int row) {
    // The rectangle is in viewport coordinates and changes with scrolling, so it has to be asked
    // for after any scrollTo().
    return view->visualRect(view->model()->index(row, 0)).center();
}

void clickRow(const ResultsHarness& app, int row) {
    QTableView* view = app.resultTable();
    // A row outside the viewport cannot be hit with the mouse, so it is brought into view first.
    view->scrollTo(view->model()->index(row, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rowCentre(view, row));
    settle();
}

std::vector<double> amountsShown(const ResultsHarness& app) {
    std::vector<double> amounts;
    // Every cell in the column has to parse as an amount, since the result is dereferenced without
    // a check.
    for (const QString& cell : app.column(kAmountColumn))
        amounts.push_back(*parseAmount(cell.toStdString()));
    return amounts;
}

TEST(ResultTable, AHeaderClickSortsAllMatchingRowsUpThenDownThenBackToTableOrder) {
    ResultsHarness app;
    const ResultTable pairs = pairsTable(250);
    app.show(resultWith({}, {pairs}));
    std::vector<double> all;
    // The expected order comes from all 250 rows of the input and not from the table on screen,
    // which holds only 200 of them.
    for (const auto cells : pairs.rows) all.push_back(*parseAmount(cells[kAmountColumn]));
    std::sort(all.begin(), all.end());
    const QStringList tableOrder = app.column(0);

    clickHeader(app, kAmountColumn);
    // The 200 smallest of all 250 amounts are expected, so the sort has to come before the cut to
    // 200 rows. Sorting just the rows already shown would miss small amounts further down.
    EXPECT_EQ(amountsShown(app), std::vector<double>(all.begin(), all.begin() + 200));
    EXPECT_EQ(headerOf(app)->sortedColumn(), kAmountColumn);
    EXPECT_FALSE(headerOf(app)->descending());

    clickHeader(app, kAmountColumn);
    EXPECT_EQ(amountsShown(app), std::vector<double>(all.rbegin(), all.rbegin() + 200));
    EXPECT_TRUE(headerOf(app)->descending());
    EXPECT_EQ(app.note("rowsNote"),
              QStringLiteral("Showing 200 of 250 rows. Export the CSV for all of them."));
    // Each row keeps the tint of its own grade wherever the sort puts it.
    const ResultTableModel* model = modelOf(app);
    for (int row = 0; row < model->rowCount(); ++row) {
        // tableRow() leads from the position on screen back to the row in the result, where the
        // grade is stored.
        const Severity grade = *pairs.rowSeverities[model->tableRow(row)];
        const QColor tint =
            model->data(model->index(row, 0), Qt::BackgroundRole).value<QBrush>().color();
        ASSERT_EQ(tint.rgb(), severityColor(grade, app.window->context().theme).rgb()) << row;
    }

    app.search(QStringLiteral("Vendor 24"));  // rows 24 and 240 to 249
    // The descending order has to hold during a search too. The text matches anywhere in the name,
    // so one row for 24 and ten for 240 to 249 make 11.
    const std::vector<double> found = amountsShown(app);
    EXPECT_TRUE(std::is_sorted(found.rbegin(), found.rend()));
    EXPECT_EQ(app.tableRows(), 11);
    // The search is cleared before the third click, so that the comparison with the saved table
    // order covers the same rows.
    app.search(QString());

    clickHeader(app, kAmountColumn);
    EXPECT_EQ(app.column(0), tableOrder);
    EXPECT_EQ(headerOf(app)->sortedColumn(), -1);
}

TEST(ResultTable, ANewResultShowsTableOrderAgain) {
    ResultsHarness app;
    app.show(resultWith({}, {pairsTable(20)}));
    const QStringList tableOrder = app.column(0);
    clickHeader(app, kAmountColumn);
    // Makes sure the sort really changed the order; otherwise the check after the new run would
    // prove nothing.
    ASSERT_NE(app.column(0), tableOrder);

    app.controller.run();
    settle();
    EXPECT_EQ(app.column(0), tableOrder);
    EXPECT_EQ(headerOf(app)->sortedColumn(), -1);
}

TEST(ResultTable, ArrowKeysMoveThePickedRowAndTheControllerFollows) {
    ResultsHarness app;
    app.show(resultWith({}, {pairsTable(5)}));
    clickHeader(app, kAmountColumn);
    clickRow(app, 0);
    QTableView* view = app.resultTable();
    // The controller stores the row of the result, not the position on screen, so each expected
    // value goes through tableRow().
    EXPECT_EQ(app.controller.selectedRow(), modelOf(app)->tableRow(0));
    QTest::keyClick(view, Qt::Key_Down);
    settle();
    EXPECT_EQ(app.controller.selectedRow(), modelOf(app)->tableRow(1));
    ASSERT_EQ(view->selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(view->selectionModel()->selectedRows().front().row(), 1);
}

TEST(ResultTable, CopyPutsThePickedRowOnTheClipboardAsTabSeparatedText) {
    const char* ways[] = {"Ctrl+C", "the context menu"};
    for (const char* way : ways) {
        SCOPED_TRACE(way);
        ResultsHarness app;
        app.show(resultWith({}, {pairsTable(5)}));
        // The clipboard outlives each round's app, so without this the second way could pass on
        // the text the first one left.
        QApplication::clipboard()->clear();
        clickRow(app, 1);
        QTableView* view = app.resultTable();
        if (std::string(way) == "Ctrl+C") {
            QTest::keySequence(view, QKeySequence::Copy);
        } else {
            // Emits the view's signal directly instead of making a real right click. The menu can
            // then be found by name under the window, and it is closed by hand because triggering
            // an action from code does not close it.
            emit view->customContextMenuRequested(rowCentre(view, 1));
            auto* menu = app.window->findChild<QMenu*>(QStringLiteral("tableMenu"));
            ASSERT_NE(menu, nullptr);
            menu->findChild<QAction*>(QStringLiteral("copyAction"))->trigger();
            menu->close();
        }
        // Table row 1 holds file rows 4 and 5 and the amount 1 * 7919 + 0.5. The cells are copied
        // as displayed, with the thousands separator, and the line ends with a newline.
        EXPECT_EQ(QApplication::clipboard()->text(),
                  QStringLiteral("4 & 5\tVendor 1\tI-1 / I-2\t2026-01-02 / 2026-01-05\t7,919.50\t"
                                 "Same\n"));
    }
}

// The sample's first pair, rows 2 and 4 of the file: the same amount, the rest written
// differently ("Northwind Traders" and "... Inc", "INV-2041" and "INV2041", ...).
struct SampleApp : AppHarness {
    explicit SampleApp(const char* languageCode = "en") {
        // The language is set before anything is loaded, so the sample and its results are shown
        // in it from the start. The run comes after settle(), because runIfEnabled() depends on
        // the panel having taken in the table.
        language.applyLanguage(QString::fromLatin1(languageCode));
        controller.loadSample();
        settle();
        window->homeScreen()->runIfEnabled();
        settle();
    }
    QDialog* pairView() const { return find<QDialog>(QStringLiteral("pairView")); }
    QList<FindingCard*> cards() const {
        return findAll<FindingCard>(QStringLiteral("findingCard"));
    }
};

TEST(ResultTable, APairOpensWithBothRowsInEveryColumnAndTheirDifferencesMarked) {
    struct Way {
        const char* name;
        void (*open)(SampleApp&);
    };
    // Each way gets an app of its own, so a dialog or a picked row left by one cannot help the
    // next.
    const Way ways[] = {
        {"Enter on the picked row",
         [](SampleApp& app) {
             QTableView* view = app.find<QTableView>(QStringLiteral("resultTable"));
             // The click picks the row that the Return key then opens.
             QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rowCentre(view, 0));
             QTest::keyClick(view, Qt::Key_Return);
         }},
        {"a double-click on the row",
         [](SampleApp& app) {
             QTableView* view = app.find<QTableView>(QStringLiteral("resultTable"));
             // The press and release of the first click come before the double-click.
             QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rowCentre(view, 0));
             QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, rowCentre(view, 0));
         }},
        {"the context menu",
         [](SampleApp& app) {
             QTableView* view = app.find<QTableView>(QStringLiteral("resultTable"));
             emit view->customContextMenuRequested(rowCentre(view, 0));
             auto* menu = app.window->findChild<QMenu*>(QStringLiteral("tableMenu"));
             menu->findChild<QAction*>(QStringLiteral("openPairAction"))->trigger();
             menu->close();
         }},
        {"a double-click on the finding",
         [](SampleApp& app) {
             QTest::mouseClick(app.cards().front(), Qt::LeftButton);
             QTest::mouseDClick(app.cards().front(), Qt::LeftButton);
         }},
        {"Enter on the clicked finding",
         [](SampleApp& app) {
             QTest::mouseClick(app.cards().front(), Qt::LeftButton);
             // The click has to take effect before the key is sent, and the card is then looked up
             // again instead of being kept across settle().
             settle();
             QTest::keyClick(app.cards().front(), Qt::Key_Return);
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        SampleApp app;
        way.open(app);
        settle();
        QDialog* dialog = app.pairView();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Rows 2 and 4"));
        EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("pairReason"))->text(),
                  QStringLiteral("Same vendor, amount and invoice number (rows 2 and 4)."));
        const auto* pairTable = dialog->findChild<QTableWidget*>(QStringLiteral("pairTable"));
        const LoadedTable& loaded = *app.controller.tables().at("pay");
        // The dialog turns the table on its side: one line for each column of the file, with the
        // header, row 2 and row 4 next to each other.
        ASSERT_EQ(pairTable->rowCount(), static_cast<int>(loaded.headers().size()));
        EXPECT_EQ(pairTable->horizontalHeaderItem(1)->text(), QStringLiteral("Row 2"));
        EXPECT_EQ(pairTable->horizontalHeaderItem(2)->text(), QStringLiteral("Row 4"));
        // The columns are vendor, invoice, date, amount and payment, so the only false stands for
        // the amount, the one value both rows write the same way.
        const bool differs[] = {true, true, true, false, true};  // vendor ... payment
        for (int line = 0; line < pairTable->rowCount(); ++line) {
            SCOPED_TRACE(line);
            const auto column = static_cast<std::size_t>(line);
            EXPECT_EQ(pairTable->item(line, 0)->text(), plainText(loaded.headers()[column]));
            // Data row 0 is file row 2, as the header takes row 1. File row 4 is therefore data
            // row 2, and an index is the file row less 2.
            EXPECT_EQ(pairTable->item(line, 1)->text(), plainText(loaded.row(0).cell(column)));
            EXPECT_EQ(pairTable->item(line, 2)->text(), plainText(loaded.row(2).cell(column)));
            // The header cell is marked along with the two values, so the whole line is either
            // bold or plain.
            for (int side = 0; side < 3; ++side)
                EXPECT_EQ(pairTable->item(line, side)->font().bold(), differs[line]);
        }
        dialog->close();
        settle();
    }
}

// Also right to left, where the table's first column starts out of view.
TEST(ResultTable, AFindingPicksItsRowAndAPickedRowMarksItsFinding) {
    for (const char* languageCode : {"en", "ar"}) {
        SCOPED_TRACE(languageCode);
        SampleApp app(languageCode);
        QTableView* view = app.find<QTableView>(QStringLiteral("resultTable"));
        // Gives an empty text unless exactly one row is selected, so both a missing and a multiple
        // selection fail the comparison. selectedRows() returns the index in the first column,
        // which holds the row numbers.
        const auto pickedRowsCell = [&] {
            const auto rows = view->selectionModel()->selectedRows();
            return rows.size() == 1 ? rows.front().data().toString() : QString();
        };
        QTest::mouseClick(app.cards()[2], Qt::LeftButton);  // rows 5 and 8
        settle();
        EXPECT_EQ(pickedRowsCell(), QStringLiteral("5 & 8"));
        EXPECT_TRUE(app.cards()[2]->property("picked").toBool());

        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rowCentre(view, 1));  // 3 & 6
        settle();
        EXPECT_EQ(pickedRowsCell(), QStringLiteral("3 & 6"));
        EXPECT_TRUE(app.cards()[1]->property("picked").toBool());
        // The mark has to move and not add up: the finding picked earlier loses it when another
        // row is picked.
        EXPECT_FALSE(app.cards()[2]->property("picked").toBool());
    }
}

// The first finding is the first high row, which lies past the 200 rows shown: the search is
// set to its row numbers, which bring it into the table, picked.
TEST(ResultTable, AFindingWhoseRowIsNotShownSearchesForIt) {
    ResultsHarness app;
    ResultTable pairs = pairsTable(250);
    // Leaves the high grade only from row 230 on. The first multiple of 3 there is 231, whose file
    // rows are 2 * 231 + 2 = 464 and 465. This has to happen before pairFindings(), which orders
    // the findings by these grades.
    for (std::size_t row = 0; row < 230; ++row) pairs.rowSeverities[row] = Severity::medium;
    app.show(resultWith(pairFindings(pairs), {pairs}));
    auto cards = app.findAll<FindingCard>(QStringLiteral("findingCard"));
    QTest::mouseClick(cards.front(), Qt::LeftButton);
    settle();
    EXPECT_EQ(app.controller.search(), "464 & 465");  // table row 231, the first high one
    EXPECT_EQ(app.find<QLineEdit>(QStringLiteral("searchField"))->text(),
              QStringLiteral("464 & 465"));
    // Still the row's index in the whole result, although the search now shows it near the top of
    // the table.
    EXPECT_EQ(app.controller.selectedRow(), 231u);
    const auto picked = app.resultTable()->selectionModel()->selectedRows();
    ASSERT_EQ(picked.size(), 1);
    EXPECT_EQ(picked.front().data().toString(), QStringLiteral("464 & 465"));
}

TEST(ResultTable, HeadersAlignLikeTheirCellsAmountsAtTheTrailingEdge) {
    ResultsHarness app;
    app.show(resultWith({}, {pairsTable(3)}));
    const QAbstractItemModel* model = app.resultTable()->model();
    for (int column = 0; column < model->columnCount(); ++column) {
        SCOPED_TRACE(column);
        const auto header =
            Qt::Alignment(model->headerData(column, Qt::Horizontal, Qt::TextAlignmentRole).toInt());
        const auto cell =
            Qt::Alignment(model->data(model->index(0, column), Qt::TextAlignmentRole).toInt());
        EXPECT_EQ(header, cell);
        // Leading and trailing follow the layout direction, so amounts move to the left edge in a
        // right to left interface. The mask drops the vertical part of the alignment, which is not
        // compared here.
        EXPECT_EQ(header & Qt::AlignHorizontal_Mask,
                  column == kAmountColumn ? Qt::AlignTrailing : Qt::AlignLeading);
    }
}

TEST(ResultTable, RowsAreAsTallAsTheLinesTheirCellsTake) {
    ResultsHarness app;
    ResultTable pairs = pairsTable(2);
    // Two words of 60 characters with a single space between them, which makes the text far longer
    // than one line while leaving one natural place to break it.
    const std::string longReason(60, 'x');
    pairs.rows.push_back({"8 & 9", "Vendor", "I / J", "", "1.00", longReason + " " + longReason});
    pairs.rowSeverities.push_back(Severity::high);
    app.show(resultWith({}, {pairs}));
    const QTableView* view = app.resultTable();
    const int line = view->fontMetrics().lineSpacing();
    // The limits are whole line heights because a row also has some padding. With a line spacing
    // of 16, a row of one line stays below 32 and the long one lies from 32 to 47.
    EXPECT_LT(view->rowHeight(0), 2 * line) << "one line";
    EXPECT_EQ(view->rowHeight(1), view->rowHeight(0));
    EXPECT_GE(view->rowHeight(2), 2 * line) << "two lines, the rest cut";
    EXPECT_LT(view->rowHeight(2), 3 * line);
}

TEST(ResultTable, TheLastColumnFillsATableNarrowerThanThePanel) {
    ResultsHarness app;
    app.show(resultWith({}, {testing_support::table("Pairs", 3)}));  // two short columns
    const QTableView* view = app.resultTable();
    const QHeaderView* header = view->horizontalHeader();
    // The header's length is the sum of its sections. Being equal to the viewport width rules out
    // both a gap at the right and a table that is too wide.
    EXPECT_EQ(header->length(), view->viewport()->width());
    EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0);
}

// The rows scroll inside the table, under its header, and the table fits in the panel; a
// short table is as tall as its rows.
TEST(ResultTable, TheHeaderStaysInViewWhileTheRowsScroll) {
    struct Case {
        std::size_t rows;
        bool scrollsItsRows;
    };
    // 200 is the most rows the table shows at once, so this is the tallest it has to cope with;
    // three rows need no scrolling.
    for (const Case& c : {Case{200, true}, Case{3, false}}) {
        SCOPED_TRACE(c.rows);
        ResultsHarness app;
        app.show(resultWith({}, {pairsTable(c.rows)}));
        QTableView* view = app.resultTable();
        const auto* panel = app.find<QScrollArea>(QStringLiteral("resultsContent"));
        EXPECT_LE(view->height(), panel->viewport()->height());
        EXPECT_EQ(view->verticalScrollBar()->maximum() > 0, c.scrollsItsRows);
        // Goes to the very end, where a header that scrolled along with the rows would be gone.
        // For the short table the maximum is 0 and nothing moves.
        view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
        settle();
        EXPECT_TRUE(view->horizontalHeader()->isVisible());
        // The header lies directly inside the view's frame, so its top equals the frame width
        // however far the rows are scrolled.
        EXPECT_EQ(view->horizontalHeader()->geometry().top(), view->frameWidth());
    }
}

TEST(ResultTable, TheSearchFieldsClearButtonFitsInTheField) {
    ResultsHarness app;
    app.show(resultWith({}, {pairsTable(3)}));
    // The field needs some text, as Qt shows the clear button only when there is something to
    // clear.
    app.search(QStringLiteral("vendor"));
    const auto* field = app.find<QLineEdit>(QStringLiteral("searchField"));
    const auto buttons = field->findChildren<QToolButton*>();
    // Without a button the loop below would check nothing and the test would pass.
    ASSERT_FALSE(buttons.isEmpty());
    for (const QToolButton* button : buttons)
        EXPECT_TRUE(field->rect().contains(button->geometry())) << button->geometry().height();
}

}  // namespace
}  // namespace tessaline

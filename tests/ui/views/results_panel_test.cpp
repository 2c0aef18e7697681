/*
 * Drives the whole window through its controller and checks what the results panel then holds,
 * finding widgets by object name. Most tests fill a prepared result, which the analysis function
 * given to the harness returns when the controller runs; settle() comes before the lookups so that
 * the panel has caught up. A few use the plain harness, whose figures come from the sample file.
 * The prepared result and the list of recorded runs are statics that outlive a test, so each test
 * that reads them sets or clears them before its first run.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <optional>
#include <string>
#include <vector>

#include "qt_printers.h"
#include "results/csv_export.h"
#include "results/html_report.h"
#include "results_harness.h"
#include "tests/session/manual_task_runner.h"
#include "ui/results/finding_card.h"
#include "ui/results/metric_grid.h"
#include "ui/results/result_table_model.h"
#include "ui/shell/home_screen.h"
#include "ui/shell/notice_bar.h"
#include "ui/theme/text_styles.h"

namespace tessaline {
namespace {

using testing_support::AppHarness;
using testing_support::findings;
using testing_support::preparedResult;
using testing_support::ResultsHarness;
using testing_support::resultWith;
using testing_support::settle;
using testing_support::table;

// No run takes place here. The null checks at the end require that the report button and table do
// not exist at all, which is stricter than being hidden.
TEST(ResultsPanel, WithoutAResultShowsOnlyThePlaceholder) {
    ResultsHarness app;
    EXPECT_TRUE(app.find<QWidget>("resultsPlaceholder")->isVisible());
    EXPECT_EQ(app.find<QLabel>("placeholderTitle")->text(),
              QStringLiteral("Your results will appear here"));
    EXPECT_EQ(
        app.find<QLabel>("placeholderMessage")->text(),
        QStringLiteral(
            "Add your file, check the options and run.\nTry \"Sample\" to see how it works."));
    EXPECT_EQ(app.find<QPushButton>("reportButton"), nullptr);
    EXPECT_EQ(app.find<QTableView>("resultTable"), nullptr);
}

// Blocks are told apart by whether their widget exists, so a block that was built and then hidden
// would fail. The summary and the report button are expected in all three cases.
TEST(ResultsPanel, ShowsOnlyTheBlocksTheResultHas) {
    struct Case {
        const char* name;
        AnalysisResult result;
        bool findingsBlock;
        bool tableBlock;
    };
    const Case cases[] = {
        {"findings and a table", resultWith(findings(1, Severity::low), {table("Pairs", 1)}), true,
         true},
        {"no findings", resultWith({}, {table("Pairs", 1)}), false, true},
        {"no table", resultWith(findings(1, Severity::low), {}), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a window of its own, so no widget left from the case before can satisfy a
        // lookup.
        ResultsHarness app;
        app.show(c.result);
        EXPECT_NE(app.find<QPushButton>("reportButton"), nullptr);
        EXPECT_EQ(app.find<QPushButton>("exportCsvButton") != nullptr, c.tableBlock);
        EXPECT_EQ(app.find<QLabel>("findingsHeading") != nullptr, c.findingsBlock);
        EXPECT_EQ(app.find<QWidget>("tableBlock") != nullptr, c.tableBlock);
        EXPECT_EQ(app.find<QLabel>("summaryText")->text(), QStringLiteral("summary"));
    }
}

// A standard result that, by its pairsThoroughLeavesOut, would have them many pairs fewer.
AnalysisResult standardResult(std::optional<std::size_t> leftOut, std::size_t pairs) {
    // The table gets one row for each pair, which gives the total that the left-out count is
    // measured against.
    AnalysisResult result =
        resultWith(findings(1, Severity::high), {table("Possible duplicate payments", pairs)});
    result.pairsThoroughLeavesOut = leftOut;
    return result;
}

// The offer needs at least 20 pairs left out, at least a quarter of all pairs, and a result made
// in standard mode.
TEST(ResultsPanel, OffersThoroughChecksUnderTheSummaryOnlyWhenTheResultSuggestsThem) {
    struct Case {
        const char* name;
        std::optional<std::size_t> leftOut;
        std::size_t pairs;
        const char* checks;  // the mode the result was made in
        bool offered;
    };
    // Each case misses one condition or just meets them all. 19 of 40 is nearly half but under
    // twenty; 24 of 100 is over twenty but only 24 percent; 25 of 100 meets both limits exactly.
    // The last case repeats those figures in thorough mode, where there is nothing left to offer.
    const Case cases[] = {
        {"not measured", std::nullopt, 100, "standard", false},
        {"fewer than twenty left out", 19, 40, "standard", false},
        {"less than a quarter left out", 24, 100, "standard", false},
        {"a quarter left out", 25, 100, "standard", true},
        {"a result of thorough checks", 25, 100, "thorough", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResultsHarness app;
        // Set before show(), which starts the run at once: what counts is the mode the result was
        // made in.
        app.controller.setOption("checks", c.checks);
        app.show(standardResult(c.leftOut, c.pairs));
        const auto* offer = app.find<QWidget>("thoroughChecksOffer");
        // An assertion, not an expectation, because the lines below read through the offer's
        // widgets and would use null pointers if it were absent.
        ASSERT_EQ(offer != nullptr, c.offered);
        if (!c.offered) continue;
        EXPECT_EQ(app.find<QLabel>("thoroughChecksNote")->text(),
                  QStringLiteral("Thorough checks would leave out 25 of these 100 pairs (recurring "
                                 "bills, invoice lines, reversals and the like)."));
        EXPECT_EQ(app.find<QPushButton>("rerunThoroughButton")->text(),
                  QStringLiteral("Re-run with thorough checks"));
        // The widgets may have different parents, so their positions are mapped to the window
        // before they are compared. y grows downwards, so a greater value means lower on the
        // screen.
        const auto top = [&](const char* name) {
            const QWidget* widget = app.find<QWidget>(QString::fromLatin1(name));
            return widget->mapTo(app.window.get(), QPoint(0, 0)).y();
        };
        EXPECT_GT(top("thoroughChecksOffer"), top("summaryText"));
        EXPECT_LT(top("thoroughChecksOffer"), top("resultActions"));
    }
}

// The "checks" option of every run since the test began, in order.
std::vector<std::string>& checksOfRuns() {
    // Kept for the life of the program, so a test clears it before its first run; otherwise runs
    // from an earlier test or an earlier turn of a loop would be compared too.
    static std::vector<std::string> runs;
    return runs;
}

// Notes the mode, then hands over the prepared result unchanged, so both modes give the same
// figures. at() throws if a run comes without the "checks" option.
AnalysisResult recordedPreparedAnalyse(const TableMap& tables, const OptionValues& values) {
    checksOfRuns().push_back(values.at("checks"));
    return testing_support::preparedAnalyse(tables, values);
}

// Wide, the results stay beside the panel; narrow, the run goes back to the home screen and
// opens the results page again, as the run button there does.
TEST(ResultsPanel, ReRunningWithThoroughChecksTurnsTheSwitchOnAndRunsInThatMode) {
    for (const QSize size : {QSize(1200, 800), QSize(700, 800)}) {
        SCOPED_TRACE(size.width());
        AppHarness app(recordedPreparedAnalyse, nullptr, size);
        // 30 of 100 is past both limits for the offer. The second run returns this same result, so
        // when the offer disappears after the click, only the mode can be the cause.
        preparedResult() = standardResult(30, 100);
        checksOfRuns().clear();
        app.controller.loadSample();
        settle();
        app.window->homeScreen()->runIfEnabled();
        settle();
        auto* rerun = app.find<QPushButton>("rerunThoroughButton");
        ASSERT_NE(rerun, nullptr);
        ASSERT_TRUE(rerun->isVisible());

        QTest::mouseClick(rerun, Qt::LeftButton);
        settle();

        // Comparing the whole list shows that one click starts exactly one further run, and that
        // the option was changed before that run read it.
        EXPECT_EQ(checksOfRuns(), (std::vector<std::string>{"standard", "thorough"}));
        EXPECT_NE(app.controller.result(), nullptr);
        EXPECT_EQ(app.find<QWidget>("thoroughChecksOffer"), nullptr);
        // Only a window narrower than kWideLayoutWidth has a separate results page; in a wider one
        // resultsPage() is null.
        EXPECT_EQ(app.window->resultsPage() != nullptr, size.width() < kWideLayoutWidth);
        EXPECT_TRUE(app.find<QWidget>("option_checks")
                        ->findChild<QAbstractButton*>("optionControl")
                        ->isChecked());
        // The choice must also reach the settings store, where the option's name is prefixed with
        // "option.".
        EXPECT_EQ(app.store.values.at("option.checks"), QStringLiteral("thorough"));
    }
}

// The manual runner holds tasks back until finish() is called, which keeps the file load
// unfinished while the button is clicked.
TEST(ResultsPanel, ReRunningWhileAFileLoadsChangesNothing) {
    testing_support::ManualTaskRunner runner;
    AppHarness app(recordedPreparedAnalyse, &runner);
    preparedResult() = standardResult(30, 100);
    checksOfRuns().clear();
    app.controller.loadSample();
    settle();
    app.window->homeScreen()->runIfEnabled();
    // Completes the run. The offer exists only once its result has arrived.
    runner.finish(0);
    settle();
    ASSERT_NE(app.find<QPushButton>("rerunThoroughButton"), nullptr);

    app.controller.loadFile("pay", "vendor,amount\nA,1.00\n", "next.csv");  // still loading
    settle();
    // Looked up again after settle(), since the earlier pointer could belong to a widget the panel
    // has replaced by now.
    auto* rerun = app.find<QPushButton>("rerunThoroughButton");
    ASSERT_NE(rerun, nullptr);
    QTest::mouseClick(rerun, Qt::LeftButton);
    settle();

    // The switch and the run go together: a click that starts no run must not leave the option on
    // thorough, or the options would no longer match the result shown.
    EXPECT_EQ(app.controller.options().at("checks"), "standard");
    EXPECT_EQ(runner.pendingCount(), 1u);  // the load, and no run
    EXPECT_EQ(checksOfRuns(), std::vector<std::string>{"standard"});
}

// Texts arrive already filled in English, together with a template through which the panel
// translates them. The chips are expected in English even with Japanese applied.
TEST(ResultsPanel, TranslatesSummaryAndFindingsThroughTheirTemplatesButNotTheChips) {
    ResultsHarness app;
    AnalysisResult result = resultWith({}, {table("Possible duplicate payments", 1)});
    const FilledTemplate summary = fillTemplate(
        "No duplicate payments found among {payments} payments.", {{"payments", "12"}});
    const FilledTemplate notice = fillTemplate(
        "The search stopped at {limit} pairs, so this list is incomplete.", {{"limit", "100000"}});
    // The summary joins two sentences, but its template covers only the first; the notice brings
    // its own. The panel has to translate both parts, and in Japanese they follow each other
    // without the blank used here.
    result.summary = summary.text + " " + notice.text;
    result.summaryTemplate = summary.textTemplate;
    result.incompleteNotice = notice.text;
    result.incompleteNoticeTemplate = notice.textTemplate;
    // A vendor name that looks like a placeholder is shown as it is.
    const FilledTemplate title =
        fillTemplate("{vendor}: possible duplicate", {{"vendor", "Acme {b}"}});
    const FilledTemplate detail =
        fillTemplate("Same vendor and amount within {days} days (rows {a} and {b}).",
                     {{"days", "8"}, {"a", "7"}, {"b", "19"}});
    // The last two fields are the templates for title and detail. The second finding leaves them
    // out, so its title is expected exactly as given, in English.
    result.findings = {{Severity::medium, title.text, detail.text, "5.00", title.textTemplate,
                        detail.textTemplate},
                       {Severity::low, "Acme: 3 of 4", "", "1.00"}};  // no template
    app.language.applyLanguage("ja");
    app.show(result);

    EXPECT_EQ(app.find<QLabel>("summaryText")->text(),
              QStringLiteral("12件の支払いの中に二重払いは見つかりませんでした。"
                             "検索が100000組で停止したため、この一覧は完全ではありません。"));
    const auto cards = app.findAll<FindingCard>("findingCard");
    ASSERT_EQ(cards.size(), 2);
    // U+2068 and U+2069 are Unicode's isolate marks: they keep the direction of the vendor's name
    // from affecting the words around it. The "{b}" inside the name stays, because filled-in
    // values are not searched for placeholders.
    EXPECT_EQ(cards[0]->title(), QStringLiteral("\u2068Acme {b}\u2069：二重払いの可能性"));
    EXPECT_EQ(cards[1]->title(), QStringLiteral("Acme: 3 of 4"));
    EXPECT_EQ(cards[0]->detail(), QStringLiteral("支払先と金額が同一、8日以内（7行目と19行目）。"));
    EXPECT_EQ(app.find<QLabel>("tableTitle")->text(),
              QStringLiteral("二重払いの可能性がある支払い"));
    EXPECT_EQ(app.chipLabels(), (QStringList{"Medium 1", "Low 1"}));
}

// The cards draw their texts themselves: a text too long for one line must make its card
// taller, never be cut.
TEST(ResultsPanel, AFindingCardGrowsWithTextsThatWrap) {
    ResultsHarness app;
    std::string words;
    for (int i = 0; i < 60; ++i) words += "payment ";
    // The two findings differ only in their detail, so a difference in height can come only from
    // the wrapped text.
    app.show(resultWith(
        {{Severity::high, "Acme", "short", "1.00"}, {Severity::high, "Acme", words, "1.00"}}, {}));
    const auto cards = app.findAll<FindingCard>("findingCard");
    ASSERT_EQ(cards.size(), 2);
    // Heights can be compared only at equal width, because the width decides where the text wraps.
    EXPECT_EQ(cards[0]->width(), cards[1]->width());
    const int oneLine = cards[0]->height();
    // Two more lines than the short card means the long detail takes at least three lines.
    EXPECT_GE(cards[1]->height(),
              oneLine + 2 * QFontMetrics(textFont(TextStyle::bodySmall)).lineSpacing());
    // The layout must give the card exactly the height it asks for at this width: less would cut
    // the text, more would leave a gap.
    EXPECT_EQ(cards[1]->height(), cards[1]->heightForWidth(cards[1]->width()));
}

// Money reads as the interface language writes it, wherever the panel shows it; counts and
// the exports stay as they are, and a figure typed in that style finds its row.
TEST(ResultsPanel, MoneyFollowsTheInterfaceLanguage) {
    // The plain harness is used here, so the figures below are those of the sample's own result,
    // not of a prepared one.
    AppHarness app;
    app.language.applyLanguage("de");
    app.controller.loadSample();
    app.controller.run();
    settle();
    QStringList metrics;
    for (const QLabel* value : app.findAll<QLabel>("metricValue")) metrics << value->text();
    // Only the third value is money and gets the German separators; the counts stay plain numbers.
    EXPECT_EQ(metrics, (QStringList{"9", "4", "9.622,60", "3"}));
    EXPECT_TRUE(app.find<QLabel>("summaryText")->text().contains("9.622,60"));
    EXPECT_EQ(app.findAll<FindingCard>("findingCard").at(0)->amount(), "4.820,00");
    const auto* model = app.find<QTableView>("resultTable")->model();
    EXPECT_EQ(model->index(0, 4).data().toString(), "4.820,00");

    // The cell reads "3.300,00" only in the German display, so the search has to understand a
    // figure typed in that style.
    app.find<QLineEdit>("searchField")->setText("3.300,00");
    settle();
    ASSERT_EQ(model->rowCount(), 1);
    EXPECT_EQ(model->index(0, 0).data().toString(), "5 & 8");
    app.find<QLineEdit>("searchField")->setText("BP-3310");  // not a figure: as typed
    settle();
    EXPECT_EQ(model->rowCount(), 1);
    // The export is made from the controller's result, which keeps the figure as "4,820.00"
    // whatever the interface language.
    EXPECT_NE(tableCsv(app.controller.result()->tables[0]).find("4,820.00"), std::string::npos);
}

// isRightToLeft() goes by the first letter with a strong direction and skips what stands between
// isolate marks. The English title begins with an Arabic name, yet must read left to right, so its
// direction has to come from the title's own words.
TEST(ResultsPanel, AVendorsNameNeverTurnsTheDirectionOfItsTitle) {
    struct Case {
        const char* language;
        std::string vendor;
        bool rightToLeft;
    };
    const Case cases[] = {
        {"ar", "Northwind Traders", true},
        {"ur", "Acme 7", true},
        {"en", "\u0634\u0631\u0643\u0629 \u0627\u0644\u0646\u0648\u0631", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        ResultsHarness app;
        const FilledTemplate title =
            fillTemplate("{vendor}: possible duplicate", {{"vendor", c.vendor}});
        app.language.applyLanguage(c.language);
        app.show(resultWith({{Severity::high, title.text, "", "1.00", title.textTemplate}}, {}));
        EXPECT_EQ(app.find<FindingCard>("findingCard")->title().isRightToLeft(), c.rightToLeft);
    }
}

TEST(ResultsPanel, NoColumnIsNarrowerThanItsTranslatedHeader) {
    for (const char* code : {"en", "de", "ru", "sw"}) {
        SCOPED_TRACE(code);
        AppHarness app;
        app.language.setLanguage(code);
        app.controller.loadSample();
        settle();
        app.window->homeScreen()->runIfEnabled();
        settle();
        const QHeaderView* header = app.find<QTableView>("resultTable")->horizontalHeader();
        // sectionSizeHint() is the width the header wants for its translated label, so a section
        // at least that wide shows the label uncut. The streamed column number tells which one
        // failed.
        for (int column = 0; column < header->count(); ++column)
            EXPECT_GE(header->sectionSize(column), header->sectionSizeHint(column)) << column;
    }
}

TEST(ResultsPanel, MetricCardsPerLineFollowTheGridWidth) {
    struct Case {
        int width;
        std::size_t metrics;
        int perLine;
    };
    // 700 px still counts as narrow and gives two cards per line. From 701 px, 4 and 8 metrics go
    // four to a line, while 5 go three to a line, making lines of 3 and 2 where four would make 4
    // and 1.
    for (const Case& c :
         {Case{701, 4, 4}, Case{700, 4, 2}, Case{701, 5, 3}, Case{1200, 8, 4}, Case{300, 5, 2}}) {
        SCOPED_TRACE(testing::Message() << c.width << " px, " << c.metrics << " metrics");
        EXPECT_EQ(metricsPerLine(c.width, c.metrics), c.perLine);
    }
}

TEST(ResultsPanel, MetricGridRearrangesWhenItsWidthCrosses700) {
    ResultsHarness app;
    app.show(resultWith({}, {}));
    auto* grid = app.find<MetricGrid>("metricGrid");
    // cardsPerLine() is read without settle(), so the grid has to rearrange by the time resize()
    // returns.
    grid->resize(701, grid->height());
    EXPECT_EQ(grid->cardsPerLine(), 3);  // two metrics: not a multiple of 4
    grid->resize(700, grid->height());
    EXPECT_EQ(grid->cardsPerLine(), 2);
}

TEST(ResultsPanel, ChipsCountEachSeverityInTheWholeResultAndToggleTheFilter) {
    ResultsHarness app;
    // findings() makes one severity at a time, so a mixed result is joined from two lists.
    auto found = findings(3, Severity::high);
    for (const Finding& finding : findings(2, Severity::info)) found.push_back(finding);
    app.show(resultWith(found, {}));
    EXPECT_EQ(app.chipLabels(), (QStringList{"High 3", "Info 2"}));
    EXPECT_EQ(app.findAll<QWidget>("findingCard").size(), 5);

    auto chips = app.findAll<QPushButton>("severityChip");
    QTest::mouseClick(chips[1], Qt::LeftButton);
    settle();
    EXPECT_EQ(app.controller.severityFilter(), Severity::info);
    // The counts describe the whole result, so they stay the same while the filter leaves only two
    // cards.
    EXPECT_EQ(app.chipLabels(), (QStringList{"High 3", "Info 2"}));
    EXPECT_EQ(app.findAll<QWidget>("findingCard").size(), 2);
    // Fetched again, since the change of filter may have replaced the chips.
    chips = app.findAll<QPushButton>("severityChip");
    EXPECT_TRUE(chips[1]->isChecked());
    EXPECT_FALSE(chips[0]->isChecked());

    // Clicking the chip of the active filter a second time clears the filter.
    QTest::mouseClick(chips[1], Qt::LeftButton);
    settle();
    EXPECT_EQ(app.controller.severityFilter(), std::nullopt);
    EXPECT_EQ(app.findAll<QWidget>("findingCard").size(), 5);
    EXPECT_FALSE(app.findAll<QPushButton>("severityChip")[1]->isChecked());
}

TEST(ResultsPanel, ListsAtMost300FindingsWithANote) {
    ResultsHarness app;
    // The low findings come after 392 high ones, beyond the first 300. They can appear under the
    // filter below only if it is applied before the limit.
    auto found = findings(392, Severity::high);
    for (const Finding& finding : findings(20, Severity::low)) found.push_back(finding);
    app.show(resultWith(found, {}));
    EXPECT_EQ(app.findAll<QWidget>("findingCard").size(), 300);
    EXPECT_EQ(app.note("findingsNote"),
              QStringLiteral("Showing 300 of 412. The printable report lists them all."));

    app.controller.toggleSeverityFilter(Severity::low);
    settle();
    EXPECT_EQ(app.findAll<QWidget>("findingCard").size(), 20);
    // note() gives an empty string both for a missing label and for a hidden one, so either
    // passes.
    EXPECT_EQ(app.note("findingsNote"), QString());
}

// Past its own limit the report no longer lists every finding: the note must not say it does.
TEST(ResultsPanel, PastTheReportsLimitTheNotePointsToTheCsv) {
    ResultsHarness app;
    // One finding past the limit is the smallest result the report cannot list in full; the
    // expected total of 2001 puts that limit at 2000.
    app.show(resultWith(findings(kReportFindingLimit + 1, Severity::high), {}));
    EXPECT_EQ(app.note("findingsNote"),
              QStringLiteral("Showing 300 of 2001. Export the CSV for all pairs."));
}

TEST(ResultsPanel, SearchFiltersRowsByAnyCellIgnoringCaseAndSurroundingBlanks) {
    ResultsHarness app;
    ResultTable pairs{
        "Pairs", {"Rows", "Vendor"}, {{"2 & 4", "xABCx"}, {"3 & 5", "other"}}, {{}, {}}};
    app.show(resultWith({}, {pairs}));
    struct Case {
        const char* search;
        QStringList firstCells;
    };
    // " abc " is trimmed and found inside "xABCx". Three blanks trim to an empty search, which
    // keeps both rows. The blank inside "3 &" counts, so only "3 & 5" matches.
    const Case cases[] = {
        {" abc ", {"2 & 4"}},
        {"   ", {"2 & 4", "3 & 5"}},
        {"3 &", {"3 & 5"}},
        {"nothing", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.search);
        app.search(QString::fromLatin1(c.search));
        // The controller keeps the search as typed, blanks included; they are ignored only for
        // matching.
        EXPECT_EQ(app.controller.search(), c.search);
        QStringList shown;
        for (int row = 0; row < app.tableRows(); ++row) shown << app.cell(row, 0);
        EXPECT_EQ(shown, c.firstCells);
    }
}

TEST(ResultsPanel, ShowsAtMost200RowsWithANote) {
    struct Case {
        std::size_t rows;
        int shown;
        const char* note;
    };
    // Exactly 200 rows fit, so the note appears only when some rows are left out.
    for (const Case& c :
         {Case{250, 200, "Showing 200 of 250 rows. Export the CSV for all of them."},
          Case{200, 200, ""}}) {
        SCOPED_TRACE(c.rows);
        ResultsHarness app;
        app.show(resultWith({}, {table("Pairs", c.rows)}));
        EXPECT_EQ(app.tableRows(), c.shown);
        EXPECT_EQ(app.note("rowsNote"), QString::fromLatin1(c.note));
    }
}

TEST(ResultsPanel, TintsGradedRowsAt8PercentOfTheirSeverityColour) {
    ResultsHarness app;
    // table() grades row 0 high and leaves row 1 ungraded, which gives one row of each kind.
    app.show(resultWith({}, {table("Pairs", 2)}));
    const auto* model = app.find<QTableView>("resultTable")->model();
    const QColor tint = model->data(model->index(0, 0), Qt::BackgroundRole).value<QBrush>().color();
    // rgb() leaves the opacity out, so colour and opacity are checked separately.
    EXPECT_EQ(tint.rgb(), lightStatusPalette().bad.rgb());
    // The margin allows for an alpha rounded to 255 steps: 0.08 of 255 is 20.4, and 20 / 255 is
    // about 0.078.
    EXPECT_NEAR(tint.alphaF(), 0.08, 0.005);
    // An invalid value leaves the view to paint its usual background.
    EXPECT_FALSE(model->data(model->index(1, 0), Qt::BackgroundRole).isValid());
}

// Qt's model checker watches the panel's table model over graded and ungraded rows and a row
// shorter than the header, and through the resets a search makes; a broken rule aborts the
// program with the check that failed.
TEST(ResultsPanel, TheTableModelKeepsTheRulesOfAQtModel) {
    ResultsHarness app;
    ResultTable pairs = table("Pairs", 5);
    pairs.rows.push_back({"7"});  // rows are not padded to the column count
    // rowSeverities runs parallel to rows, so a row added by hand needs its own entry.
    pairs.rowSeverities.push_back(Severity::low);
    app.show(resultWith({}, {pairs}));
    // A QPointer turns null when its object is deleted, so a replaced model is noticed below
    // instead of being compared by a stale address.
    QPointer<QAbstractItemModel> model = app.find<QTableView>("resultTable")->model();
    ASSERT_EQ(model->rowCount(), 6);
    // The model is the tester's parent and deletes it. The tester checks the model once now and
    // again whenever the model signals a change.
    new QAbstractItemModelTester(model, QAbstractItemModelTester::FailureReportingMode::Fatal,
                                 model);

    struct Case {
        const char* search;
        int rows;
    };
    // The searches shrink the table to one row, empty it, then fill it again, so the model is
    // checked both losing and gaining rows.
    for (const Case& c : {Case{"value 1", 1}, Case{"nothing", 0}, Case{"", 6}}) {
        SCOPED_TRACE(c.search);
        app.search(QString::fromLatin1(c.search));
        ASSERT_EQ(app.find<QTableView>("resultTable")->model(), model);  // still the one watched
        EXPECT_EQ(model->rowCount(), c.rows);
    }
}

TEST(ResultsPanel, ShowsTheLastTableForAnIndexBeyondIt) {
    ResultsHarness app;
    app.show(resultWith({}, {table("First", 1), table("Second", 3)}));
    // With two tables the highest index is 1, so 7 must fall back to "Second", both in the rows
    // shown and in the choice box.
    app.controller.selectTable(7);
    settle();
    EXPECT_EQ(app.tableRows(), 3);
    EXPECT_EQ(app.find<QComboBox>("tableChoice")->currentText(), QStringLiteral("Second (3)"));
}

TEST(ResultsPanel, SwitchingTablesEmptiesTheSearch) {
    ResultsHarness app;
    app.show(resultWith({}, {table("First", 4), table("Second", 3)}));
    auto* choice = app.find<QComboBox>("tableChoice");
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->itemText(0), QStringLiteral("First (4)"));
    app.search(QStringLiteral("value 1"));
    EXPECT_EQ(app.tableRows(), 1);

    // Qt emits activated() only when a user picks an entry, not on setCurrentIndex(), so the test
    // emits it itself.
    emit choice->activated(1);
    settle();
    EXPECT_EQ(app.controller.tableIndex(), 1u);
    EXPECT_EQ(app.controller.search(), "");
    EXPECT_EQ(app.find<QLineEdit>("searchField")->text(), QString());
    // "Second" also has a "value 1" row, so a search still in force would leave one row here
    // instead of three.
    EXPECT_EQ(app.tableRows(), 3);
}

TEST(ResultsPanel, ANewResultEmptiesTheSearchField) {
    ResultsHarness app;
    app.show(resultWith({}, {table("Pairs", 4)}));
    // All four rows match "value", so the row count would be 4 with or without the search; the
    // emptied field is what shows the reset.
    app.search(QStringLiteral("value"));
    app.controller.run();
    settle();
    EXPECT_EQ(app.find<QLineEdit>("searchField")->text(), QString());
    EXPECT_EQ(app.tableRows(), 4);
}

TEST(ResultsPanel, ExportCsvSavesEveryRowOfTheShownTableWhateverTheSearch) {
    ResultsHarness app;
    app.show(resultWith({}, {table("Possible duplicate payments", 250)}));
    // Matches only 11 of the 250 rows: 7 and 70 to 79. All 250 are also more than the 200 the
    // panel shows, so the file can follow neither the search nor the display limit.
    app.search(QStringLiteral("value 7"));
    app.dialogs.saveAnswer = app.folder.filePath(QStringLiteral("pairs.csv"));
    QTest::mouseClick(app.find<QPushButton>("exportCsvButton"), Qt::LeftButton);
    settle();
    // The suggested name comes from the table's title, in lower case with hyphens for blanks.
    EXPECT_EQ(app.dialogs.suggestedNames,
              QStringList{QStringLiteral("tessaline-possible-duplicate-payments.csv")});
    QFile saved(*app.dialogs.saveAnswer);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll().toStdString(), tableCsv(preparedResult().tables[0]));
    EXPECT_EQ(app.window->noticeBar()->message(),
              QStringLiteral("Possible duplicate payments saved."));
}

TEST(ResultsPanel, PrintableReportIsSuggestedUnderItsNameAndConfirmed) {
    ResultsHarness app;
    // There is no table in this result: the report does not depend on one.
    app.show(resultWith(findings(1, Severity::high), {}));
    app.dialogs.saveAnswer = app.folder.filePath(QStringLiteral("report.html"));
    QTest::mouseClick(app.find<QPushButton>("reportButton"), Qt::LeftButton);
    settle();
    EXPECT_EQ(app.dialogs.suggestedNames, QStringList{QStringLiteral("tessaline-report.html")});
    EXPECT_TRUE(QFile::exists(*app.dialogs.saveAnswer));
    EXPECT_EQ(app.window->noticeBar()->message(),
              QStringLiteral("Report saved. Open it and print or save as PDF."));
}

TEST(ResultsPanel, ACancelledSaveShowsNothingAndAFailedOneSaysWhy) {
    ResultsHarness app;
    app.show(resultWith({}, {table("Pairs", 1)}));
    // No saveAnswer has been set yet, which the dialog treats as a cancelled save.
    QTest::mouseClick(app.find<QPushButton>("exportCsvButton"), Qt::LeftButton);
    settle();
    EXPECT_EQ(app.window->noticeBar()->message(), QString());

    // The folders in this path do not exist, so the file cannot be opened for writing.
    app.dialogs.saveAnswer = app.folder.filePath(QStringLiteral("missing/folder/pairs.csv"));
    QTest::mouseClick(app.find<QPushButton>("exportCsvButton"), Qt::LeftButton);
    settle();
    // Only the beginning is compared, because the reason after it can differ between systems.
    EXPECT_TRUE(
        app.window->noticeBar()->message().startsWith(QStringLiteral("Could not save the file: ")));
}

}  // namespace
}  // namespace tessaline

/*
 * Shows the controller's current result, or a placeholder while there is none. Changes in the
 * controller lead to redraw, which picks one of three ways: back to the placeholder, a full
 * rebuild through buildContent, or refreshBlocks on the blocks already there. shownResult_ and
 * shownTableIndex_ remember what the column was built for and decide between the last two. The
 * buttons in the column call the export functions or, for thorough checks, set the option on the
 * controller and start a run.
 */
#include "ui/results/results_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <string>

#include "analysis/thorough/checks.h"
#include "ui/context/controller_observer.h"
#include "ui/results/exports.h"
#include "ui/results/findings_block.h"
#include "ui/results/metric_grid.h"
#include "ui/results/result_texts.h"
#include "ui/results/review_summary.h"
#include "ui/results/table_block.h"
#include "ui/theme/icons.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/text_label.h"

namespace tessaline {
namespace {

constexpr int kPanelMargin = 20;
constexpr int kPlaceholderIconSize = 56;
// An upper limit only: in a narrower panel the texts shrink and wrap with it.
constexpr int kPlaceholderWidth = 360;
// The option that chooses the mode of the search (see checksModeOf).

}  // namespace

// An icon, a title and a message stacked in one column, which stretches on all four sides keep in
// the middle. The icon is the current tool's, read once here.
ResultsPlaceholder::ResultsPlaceholder(const AppContext& context, const QString& title,
                                       const QString& message, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("resultsPlaceholder"));
    const QColor muted = context.theme.colors.onSurfaceVariant;
    auto* icon = new QLabel;
    icon->setPixmap(
        tintedPixmap(plainText(context.controller.tool().icon), muted, kPlaceholderIconSize));
    icon->setAlignment(Qt::AlignCenter);
    auto* heading = makeLabel(title, {TextStyle::titleMedium, 700});
    heading->setObjectName(QStringLiteral("placeholderTitle"));
    heading->setAlignment(Qt::AlignCenter);
    auto* text = makeLabel(message, {TextStyle::body, 400, "muted"});
    text->setObjectName(QStringLiteral("placeholderMessage"));
    text->setAlignment(Qt::AlignCenter);
    // The texts wrap within a column of readable width, centred in the panel.
    auto* texts = new QWidget;
    texts->setMaximumWidth(kPlaceholderWidth);
    auto* textLayout = new QVBoxLayout(texts);
    textLayout->setContentsMargins(0, 0, 0, 0);
    textLayout->setSpacing(8);
    textLayout->addWidget(icon);
    textLayout->addWidget(heading);
    textLayout->addWidget(text);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    // The large factor gives the texts nearly all the width until they reach their maximum; what
    // is left then goes to the two sides equally. In a row 800 wide the texts take 360 and each
    // side gets about 220.
    row->addWidget(texts, 100);
    row->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kPanelMargin, kPanelMargin, kPanelMargin, kPanelMargin);
    layout->addStretch(1);
    layout->addLayout(row);
    layout->addStretch(1);
}

ResultsPanel::ResultsPanel(const AppContext& context, QWidget* parent)
    : QStackedWidget(parent),
      context_(context),
      placeholder_(new ResultsPlaceholder(
          context, context.text("Your results will appear here"),
          context.text(
              "Add your file, check the options and run.\nTry \"Sample\" to see how it works."))),
      scroll_(new QScrollArea) {
    setObjectName(QStringLiteral("resultsPanel"));
    scroll_->setObjectName(QStringLiteral("resultsContent"));
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    // The column is resized to the width of the scroll area, so its contents have to wrap or
    // scroll within themselves; nothing here scrolls sideways.
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    addWidget(placeholder_);
    addWidget(scroll_);
    new ControllerObserver(context.controller, this, [this] { redraw(); });
    // The observer covers later changes; this call shows the state the controller is in already.
    redraw();
}

// A new result rebuilds the column; otherwise only the parts that read the filter, the shown
// table and the search follow the controller.
void ResultsPanel::redraw() {
    const auto& result = context_.controller.result();
    if (!result) {
        shownResult_.reset();
        setCurrentWidget(placeholder_);
        // takeWidget gives up ownership, so the column is deleted here, and the blocks inside it
        // go too. The three pointers are cleared with it, or a later refresh would reach deleted
        // widgets. Before the first result there is no column, and deleting null does nothing.
        delete scroll_->takeWidget();
        review_ = nullptr;
        findings_ = nullptr;
        table_ = nullptr;
        return;
    }
    // A change of table counts only when a table block exists, and it rebuilds the whole column,
    // not just that block.
    if (result != shownResult_ ||
        (table_ && context_.controller.tableIndex() != shownTableIndex_)) {
        buildContent();
        return;
    }
    refreshBlocks();
}

// Needs a built column: review_ is used without a check, while the findings and table blocks may
// be missing. The counts are read once, so the blocks that get them agree with each other.
void ResultsPanel::refreshBlocks() {
    const ReviewCounts review{context_.controller.reviewStateParts(),
                              context_.controller.hiddenDismissedCount()};
    review_->refresh(review);
    if (findings_) findings_->refresh(review);
    if (table_) table_->refresh(review);
}

void ResultsPanel::buildContent() {
    const auto& result = context_.controller.result();
    // Recorded before the parts are built, because actions() reads shownResult_ to decide on its
    // buttons, and so that the next redraw refreshes instead of building again.
    shownResult_ = result;
    shownTableIndex_ = context_.controller.tableIndex();
    auto* column = new QWidget;
    column->setProperty("role", QStringLiteral("column"));
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(kPanelMargin, kPanelMargin, kPanelMargin, kPanelMargin);
    layout->setSpacing(16);
    layout->addWidget(new MetricGrid(context_, result->metrics));
    auto* summary = makeLabel(shownSummary(context_.language, *result), {});
    summary->setObjectName(QStringLiteral("summaryText"));
    summary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(summary);
    review_ = new ReviewSummary(context_);
    layout->addWidget(review_);
    // Null when there is nothing to offer; the layout then simply goes from the review summary to
    // the actions.
    if (QWidget* offer = thoroughChecksOffer(*result)) layout->addWidget(offer);
    layout->addWidget(actions());
    // Left null for a result without findings, as table_ is for one without tables; refreshBlocks
    // and redraw test for that.
    findings_ = result->findings.empty() ? nullptr : new FindingsBlock(context_, *result);
    if (findings_) layout->addWidget(findings_);
    table_ = result->tables.empty() ? nullptr : new TableBlock(context_, result);
    if (table_) layout->addWidget(table_);
    layout->addStretch(1);
    // Fills in the review counts before the column is shown.
    refreshBlocks();
    // The old column stays in place until the new one is complete. By now the block pointers name
    // the new blocks, so none of them is left pointing into what is deleted. setWidget then gives
    // the new column to the scroll area.
    delete scroll_->takeWidget();
    scroll_->setWidget(column);
    setCurrentWidget(scroll_);
}

// Returns null unless the options still stand at the standard checks and the result itself
// suggests the thorough ones. The mode is read from the current options, not from those the result
// was made with, and only when the column is built.
QWidget* ResultsPanel::thoroughChecksOffer(const AnalysisResult& result) {
    if (checksModeOf(context_.controller.options()) != ChecksMode::standard ||
        !suggestsThoroughChecks(result))
        return nullptr;
    const LanguageService& language = context_.language;
    // Counts are written in the interface language's number style, like the amounts.
    const auto count = [&](std::size_t n) { return shownFigure(language, std::to_string(n)); };
    auto* offer = new QWidget;
    offer->setObjectName(QStringLiteral("thoroughChecksOffer"));
    // One sentence with named places for its numbers, so a translation can put them in its own
    // order. The number of pairs is the row count of the result's first table, whichever table is
    // shown. Both values are read unchecked, so this must stay behind the test above.
    auto* text = makeLabel(
        language.translate(QStringLiteral("Thorough checks would leave out {count} of these "
                                          "{pairs} pairs (recurring bills, invoice lines, "
                                          "reversals and the like)."),
                           {{QStringLiteral("count"), count(*result.pairsThoroughLeavesOut)},
                            {QStringLiteral("pairs"), count(result.tables.front().rows.size())}}),
        {TextStyle::bodySmall, 400, "muted"});
    text->setObjectName(QStringLiteral("thoroughChecksNote"));
    auto* button =
        new QPushButton(tintedIcon(QStringLiteral("play_arrow"), context_.theme.colors.primary, 18),
                        language.translate(QStringLiteral("Re-run with thorough checks")));
    button->setObjectName(QStringLiteral("rerunThoroughButton"));
    connect(button, &QPushButton::clicked, this, [this] {
        // While a file loads or a run is under way nothing could run: the switch stays as it
        // is rather than turning on without a run.
        AppController& controller = context_.controller;
        if (controller.busy() || !controller.canRun()) return;
        // The switch turns on with it, and the choice is remembered like the switch's own.
        controller.setOption(std::string(kChecksOption), std::string(kThoroughChecks));
        // May be empty; then the option changes and no run starts from here.
        if (context_.runFromAnyScreen) context_.runFromAnyScreen();
    });
    auto* layout = new QVBoxLayout(offer);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(text);
    layout->addWidget(button, 0, Qt::AlignLeading);
    return offer;
}

// Relies on shownResult_ being set, so buildContent has to record the result first. The report is
// offered for any result, the CSV export only when there is a table to write.
QWidget* ResultsPanel::actions() {
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("resultActions"));
    auto* flow = new FlowLayout(row);
    const QColor accent = context_.theme.colors.primary;
    auto* report = new QPushButton(tintedIcon(QStringLiteral("print"), accent, 18),
                                   QStringLiteral("Printable report"));
    report->setObjectName(QStringLiteral("reportButton"));
    report->setProperty("role", QStringLiteral("outlined"));
    connect(report, &QPushButton::clicked, this, [this] { saveReport(context_, this); });
    flow->addWidget(report);
    if (!shownResult_->tables.empty()) {
        auto* csv = new QPushButton(tintedIcon(QStringLiteral("download"), accent, 18),
                                    QStringLiteral("Export CSV"));
        csv->setObjectName(QStringLiteral("exportCsvButton"));
        csv->setProperty("role", QStringLiteral("outlined"));
        connect(csv, &QPushButton::clicked, this,
                [this] { exportCsv(context_, context_.controller.shownTableIndex(), this); });
        flow->addWidget(csv);
    }
    return row;
}

}  // namespace tessaline

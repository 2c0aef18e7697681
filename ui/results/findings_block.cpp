#include "ui/results/findings_block.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "results/html_report.h"
#include "session/pair_rows.h"
#include "ui/results/finding_card.h"
#include "ui/results/pair_view.h"
#include "ui/results/review_actions.h"
#include "ui/results/table_block.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/text_label.h"

namespace tessaline {
namespace {

constexpr Severity kSeverityOrder[] = {Severity::high, Severity::medium, Severity::low,
                                       Severity::info};

}  // namespace

QString severityChipLabel(Severity severity, std::size_t count) {
    QString name = QString::fromLatin1(severityName(severity).data(),
                                       static_cast<qsizetype>(severityName(severity).size()));
    name[0] = name[0].toUpper();
    return name + u' ' + QString::number(count);
}

FindingsBlock::FindingsBlock(const AppContext& context, const AnalysisResult& result,
                             QWidget* parent)
    : QWidget(parent),
      context_(context),
      layout_(new QVBoxLayout(this)),
      note_(makeLabel(QString(), {TextStyle::bodySmall, 400, "muted"})) {
    setObjectName(QStringLiteral("findingsBlock"));
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(10);
    auto* heading = makeLabel(context.text("Findings"), {TextStyle::titleMedium, 700});
    heading->setObjectName(QStringLiteral("findingsHeading"));
    layout_->addWidget(heading);

    std::map<Severity, std::size_t> counts;
    for (const Finding& finding : result.findings) ++counts[finding.severity];
    auto* chipRow = new QWidget;
    auto* chips = new FlowLayout(chipRow);
    for (const Severity severity : kSeverityOrder) {
        if (!counts.contains(severity)) continue;
        // Chip labels stay English in every language.
        auto* chip = new QPushButton(severityChipLabel(severity, counts[severity]));
        chip->setObjectName(QStringLiteral("severityChip"));
        chip->setProperty("role", QStringLiteral("chip"));
        chip->setCheckable(true);
        // The next redraw sets every chip from the controller's filter.
        connect(chip, &QPushButton::clicked, this,
                [this, severity] { context_.controller.toggleSeverityFilter(severity); });
        chips->addWidget(chip);
        chips_[severity] = chip;
    }
    layout_->addWidget(chipRow);
    note_->setObjectName(QStringLiteral("findingsNote"));
    layout_->addWidget(note_);
}

void FindingsBlock::refresh(const ReviewCounts& review) {
    const auto& filter = context_.controller.severityFilter();
    for (auto& [severity, chip] : chips_) chip->setChecked(filter == severity);
    const ListKey key = currentListKey(review);
    if (shownList_ != key) {
        shownList_ = key;
        rebuildList();
    }
    showStatuses(review.anyDecided());
    markPickedRow();
}

FindingsBlock::ListKey FindingsBlock::currentListKey(const ReviewCounts& review) const {
    const AppController& controller = context_.controller;
    return {controller.severityFilter(), controller.showDismissed(), review.hiddenDismissed};
}

void FindingsBlock::rebuildList() {
    statusesShown_ = true;  // the new cards' statuses are set by the next showStatuses
    delete list_;
    cards_.clear();
    markedCard_ = nullptr;
    markedFor_.reset();
    list_ = new QWidget;
    auto* cards = new QVBoxLayout(list_);
    cards->setContentsMargins(0, 0, 0, 0);
    cards->setSpacing(8);
    const auto& result = context_.controller.result();
    const auto visible = context_.controller.visibleFindingIndices();  // none without a result
    const std::size_t shown = std::min(visible.size(), kShownFindings);
    for (std::size_t i = 0; i < shown; ++i) {
        const std::size_t finding = visible[i];
        auto* card = new FindingCard(context_, result->findings[finding]);
        card->onPick = [this, finding] {
            if (const auto row = context_.controller.shownRowOfFinding(finding))
                context_.controller.revealRow(*row, kShownRows);
        };
        card->onOpen = [this, finding] {
            if (const auto row = context_.controller.shownRowOfFinding(finding))
                openPairView(context_, *row);
        };
        card->onMenu = [this, finding](const QPoint& at) { showMenu(finding, at); };
        cards->addWidget(card);
        cards_[finding] = card;
    }
    layout_->insertWidget(layout_->indexOf(note_), list_);
    note_->setVisible(visible.size() > kShownFindings);
    // The report lists every finding only up to its own limit; past it, the CSV has the pairs.
    const bool reportHasAll = result->findings.size() <= kReportFindingLimit;
    note_->setText(QStringLiteral("Showing %1 of %2. %3")
                       .arg(kShownFindings)
                       .arg(visible.size())
                       .arg(reportHasAll ? QStringLiteral("The printable report lists them all.")
                                         : QStringLiteral("Export the CSV for all pairs.")));
}

std::optional<std::size_t> FindingsBlock::rowOf(std::size_t finding) {
    const auto known = rowsOfFindings_.find(finding);
    if (known != rowsOfFindings_.end()) return known->second;
    const auto& result = context_.controller.result();
    const auto row = result ? rowOfFinding(*result, finding) : std::nullopt;
    rowsOfFindings_.emplace(finding, row);
    return row;
}

// Each card's chip follows its pair's decision. Without any decision in the result, no card
// looks its pair up: only once, to take away the chips of the last decisions taken back.
void FindingsBlock::showStatuses(bool anyDecided) {
    if (!anyDecided && !statusesShown_) return;
    statusesShown_ = anyDecided;
    for (const auto& [finding, card] : cards_) {
        const auto row = anyDecided ? rowOf(finding) : std::nullopt;
        const Decision* decision = row ? context_.controller.decisionOfRow(*row) : nullptr;
        if (decision == nullptr) {
            card->setStatus({}, {}, {});
            continue;
        }
        card->setStatus(statusChipText(context_.language, decision),
                        statusColor(decision->status, context_.theme),
                        QString::fromStdString(decision->note));
    }
}

// The pair's menu: opening it, and its review. It picks the card's row first, as a right click
// on a table row does.
void FindingsBlock::showMenu(std::size_t finding, const QPoint& at) {
    // The Menu key may also come as the platform's menu request: one menu at a time.
    if (QApplication::activePopupWidget() != nullptr) return;
    const auto shownRow = context_.controller.shownRowOfFinding(finding);
    if (shownRow) context_.controller.revealRow(*shownRow, kShownRows);
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("findingMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* open = menu->addAction(context_.text("Open pair"));
    open->setObjectName(QStringLiteral("openPairAction"));
    open->setEnabled(shownRow && context_.controller.pairOfRow(*shownRow));
    connect(open, &QAction::triggered, this, [this, finding] {
        if (const auto row = context_.controller.shownRowOfFinding(finding))
            openPairView(context_, *row);
    });
    if (const auto row = rowOf(finding)) addReviewActions(*menu, context_, *row);
    menu->popup(at);
}

// Looked up again only when the picked row or the list changed: the look-up walks every row and
// finding of the result.
void FindingsBlock::markPickedRow() {
    const auto& picked = context_.controller.selectedRow();
    if (markedFor_ && *markedFor_ == picked) return;
    markedFor_ = picked;
    const auto finding =
        picked ? context_.controller.findingOfShownRow(*picked) : std::optional<std::size_t>();
    const auto card = finding ? cards_.find(*finding) : cards_.end();
    FindingCard* marked = card == cards_.end() ? nullptr : card->second;
    if (marked == markedCard_) return;
    if (markedCard_) markedCard_->setPicked(false);
    if (marked) marked->setPicked(true);
    markedCard_ = marked;
}

}  // namespace tessaline

#include "ui/results/findings_block.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "results/html_report.h"
#include "ui/results/finding_card.h"
#include "ui/results/pair_view.h"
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
    refresh();
}

void FindingsBlock::refresh() {
    const auto& filter = context_.controller.severityFilter();
    for (auto& [severity, chip] : chips_) chip->setChecked(filter == severity);
    if (!listBuilt_ || shownFilter_ != filter) rebuildList();
    markPickedRow();
}

void FindingsBlock::rebuildList() {
    listBuilt_ = true;
    shownFilter_ = context_.controller.severityFilter();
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

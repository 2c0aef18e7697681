#include "ui/results/findings_block.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/results/result_texts.h"
#include "ui/theme/status_palette.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/painted_pixmap.h"
#include "ui/widgets/text_label.h"

namespace tessaline {
namespace {

constexpr int kDotSize = 12;
constexpr int kDotDrop = 3;
constexpr Severity kSeverityOrder[] = {Severity::high, Severity::medium, Severity::low,
                                       Severity::info};

QLabel* severityDot(const QColor& color) {
    auto* label = new QLabel;
    label->setPixmap(paintedPixmap(
        {kDotSize, kDotSize}, qGuiApp->devicePixelRatio(), color,
        [](QPainter& painter) { painter.drawEllipse(QRectF(0, 0, kDotSize, kDotSize)); }));
    // Lowered by kDotDrop to sit on the middle of the title's first line.
    label->setFixedSize(kDotSize, kDotSize + kDotDrop);
    label->setAlignment(Qt::AlignBottom | Qt::AlignHCenter);
    return label;
}

QWidget* findingCard(const AppContext& context, const Finding& finding) {
    auto* card = new QFrame;
    card->setObjectName(QStringLiteral("findingCard"));
    card->setProperty("role", QStringLiteral("card"));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* title = makeLabel(shownText(context.language, finding.title, finding.titleTemplate),
                            {TextStyle::body, 600});
    title->setObjectName(QStringLiteral("findingTitle"));
    texts->addWidget(title);
    if (!finding.detail.empty()) {
        auto* detail =
            makeLabel(shownText(context.language, finding.detail, finding.detailTemplate),
                      {TextStyle::bodySmall, 400, "muted"});
        detail->setObjectName(QStringLiteral("findingDetail"));
        texts->addWidget(detail);
    }
    auto* amount = makeLabel(
        QString::fromUtf8(finding.amount.data(), static_cast<qsizetype>(finding.amount.size())),
        {TextStyle::body, 700, "", false});
    amount->setObjectName(QStringLiteral("findingAmount"));
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(14, 12, 14, 12);
    row->setSpacing(12);
    row->addWidget(severityDot(severityColor(finding.severity, context.theme)), 0, Qt::AlignTop);
    row->addLayout(texts, 1);
    row->addWidget(amount, 0, Qt::AlignTop);
    return card;
}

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
}

void FindingsBlock::rebuildList() {
    listBuilt_ = true;
    shownFilter_ = context_.controller.severityFilter();
    delete list_;
    list_ = new QWidget;
    auto* cards = new QVBoxLayout(list_);
    cards->setContentsMargins(0, 0, 0, 0);
    cards->setSpacing(8);
    const auto visible = context_.controller.visibleFindings();
    const std::size_t shown = std::min(visible.size(), kShownFindings);
    for (std::size_t i = 0; i < shown; ++i) cards->addWidget(findingCard(context_, visible[i]));
    layout_->insertWidget(layout_->indexOf(note_), list_);
    note_->setVisible(visible.size() > kShownFindings);
    note_->setText(QStringLiteral("Showing %1 of %2. The printable report lists them all.")
                       .arg(kShownFindings)
                       .arg(visible.size()));
}

}  // namespace tessaline

#include "ui/results/metric_grid.h"

#include <QGridLayout>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "ui/theme/status_palette.h"
#include "ui/widgets/clamped_text.h"
#include "ui/widgets/text_label.h"

namespace tessaline {
namespace {

// Above this grid width the cards go three or four to a line.
constexpr int kWideGridWidth = 700;
constexpr int kLabelLines = 2;

}  // namespace

int metricsPerLine(int width, std::size_t metricCount) {
    if (width <= kWideGridWidth) return 2;
    return metricCount % 4 == 0 ? 4 : 3;
}

MetricCard::MetricCard(const QString& label, const QString& value, std::optional<QColor> color,
                       QWidget* parent)
    : QFrame(parent) {
    setObjectName(QStringLiteral("metricCard"));
    setProperty("role", QStringLiteral("card"));
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* caption = new ClampedLabel(label, kLabelLines);
    caption->setObjectName(QStringLiteral("metricLabel"));
    caption->setFont(textFont(TextStyle::bodySmall));
    caption->setProperty("tone", QStringLiteral("muted"));
    auto* figure = new FitLabel(value);
    figure->setObjectName(QStringLiteral("metricValue"));
    figure->setFont(textFont(TextStyle::headline, 700));
    if (color) figure->setStyleSheet(QStringLiteral("color: %1;").arg(color->name()));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(4);
    layout->addWidget(caption);
    layout->addWidget(figure);
}

MetricGrid::MetricGrid(const AppContext& context, const std::vector<Metric>& metrics,
                       QWidget* parent)
    : QWidget(parent), grid_(new QGridLayout(this)) {
    setObjectName(QStringLiteral("metricGrid"));
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setSpacing(kMetricGap);
    for (const Metric& metric : metrics) {
        // Labels are interface texts; values are figures, shown as they are.
        cards_.push_back(new MetricCard(
            context.language.translate(QString::fromStdString(metric.label)),
            QString::fromStdString(metric.value), toneColor(metric.tone, context.theme), this));
    }
    arrange(metricsPerLine(width(), cards_.size()));
}

void MetricGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int perLine = metricsPerLine(event->size().width(), cards_.size());
    if (perLine != perLine_) arrange(perLine);
}

void MetricGrid::arrange(int perLine) {
    perLine_ = perLine;
    for (MetricCard* card : cards_) grid_->removeWidget(card);
    for (int column = 0; column < grid_->columnCount(); ++column)
        grid_->setColumnStretch(column, 0);
    for (std::size_t i = 0; i < cards_.size(); ++i) {
        const int index = static_cast<int>(i);
        grid_->addWidget(cards_[i], index / perLine, index % perLine);
    }
    // Equal stretch gives every card the same width whatever its text.
    for (int column = 0; column < perLine; ++column) grid_->setColumnStretch(column, 1);
}

}  // namespace tessaline

/*
 * Makes a card for each metric and arranges the cards in equal columns. The grid's constructor
 * translates each label, formats each value and hands the cards to a private layout, which does
 * all the placing. One routine, place, serves both to measure and to move: the size queries run it
 * without touching the cards, and setGeometry runs it to position them, so measuring and placing
 * follow the same arithmetic. The number per line is worked out from the width each time; the
 * stored copy only answers cardsPerLine and is 0 until the first setGeometry.
 */
#include "ui/results/metric_grid.h"

#include <QLayout>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/results/result_texts.h"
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
    // With 8 metrics this gives two full lines of 4, with 6 two lines of 3, with 5 a line of 3 and
    // one of 2. The result is never 0, even without metrics, and place divides by it.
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
    // name() gives #rrggbb, so any transparency in the colour is dropped.
    if (color) figure->setStyleSheet(QStringLiteral("color: %1;").arg(color->name()));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(4);
    layout->addWidget(caption);
    layout->addWidget(figure);
}

// Equal columns, metricsPerLine of them for the width it is given, each line as tall as its
// tallest card; lines run from the leading edge.
class MetricGrid::CardLayout : public QLayout {
  public:
    explicit CardLayout(QWidget* parent) : QLayout(parent) { setContentsMargins(0, 0, 0, 0); }
    ~CardLayout() override {
        while (QLayoutItem* item = takeAt(0)) delete item;
    }

    void addItem(QLayoutItem* item) override { items_.append(item); }
    int count() const override { return static_cast<int>(items_.size()); }
    QLayoutItem* itemAt(int index) const override { return items_.value(index); }
    QLayoutItem* takeAt(int index) override {
        // QList::takeAt needs a valid index, while Qt expects null past the end; the destructor's
        // loop stops on that null.
        return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
    }
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return place(QRect(0, 0, width, 0), false); }
    QSize minimumSize() const override { return {0, heightForWidth(0)}; }
    QSize sizeHint() const override {
        constexpr int kPreferredWidth = 4 * 160;  // four cards of a comfortable width
        return {kPreferredWidth, heightForWidth(kPreferredWidth)};
    }
    void setGeometry(const QRect& rect) override {
        QLayout::setGeometry(rect);
        perLine_ = metricsPerLine(rect.width(), items_.size());
        place(rect, true);
    }

    int perLine() const { return perLine_; }

  private:
    // Places the cards in rect when placing; returns the height they take.
    int place(const QRect& rect, bool placing) const {
        const int perLine = metricsPerLine(rect.width(), items_.size());
        // For 8 cards in 800 pixels: (800 - 3 * 8) / 4 = 194 each. Pixels left by the division
        // stay free at the trailing edge, and a width smaller than the gaps gives 0, not a
        // negative.
        const int width = std::max(0, (rect.width() - kMetricGap * (perLine - 1)) / perLine);
        const bool mirrored = parentWidget() != nullptr && parentWidget()->isRightToLeft();
        int top = 0;
        for (qsizetype first = 0; first < items_.size(); first += perLine) {
            const qsizetype end = std::min<qsizetype>(first + perLine, items_.size());
            int lineHeight = 0;
            for (qsizetype i = first; i < end; ++i) {
                const QLayoutItem* item = items_[i];
                // The line's height must be known before any of its cards is placed, hence two
                // passes over the line.
                lineHeight =
                    std::max(lineHeight, item->hasHeightForWidth() ? item->heightForWidth(width)
                                                                   : item->sizeHint().height());
            }
            for (qsizetype i = first; placing && i < end; ++i) {
                const int column = static_cast<int>(i - first);
                const int offset = column * (width + kMetricGap);
                const int left =
                    mirrored ? rect.right() + 1 - offset - width : rect.left() + offset;
                items_[i]->setGeometry(QRect(left, rect.top() + top, width, lineHeight));
            }
            // The gap goes only between lines, so the height ends at the last card and is 0
            // without cards.
            top += lineHeight + (end < items_.size() ? kMetricGap : 0);
        }
        return top;
    }

    QList<QLayoutItem*> items_;
    int perLine_ = 0;
};

MetricGrid::MetricGrid(const AppContext& context, const std::vector<Metric>& metrics,
                       QWidget* parent)
    : QWidget(parent), layout_(new CardLayout(this)) {
    setObjectName(QStringLiteral("metricGrid"));
    for (const Metric& metric : metrics) {
        // Labels are interface texts; values are figures, money in the language's style.
        layout_->addWidget(new MetricCard(
            context.language.translate(QString::fromStdString(metric.label)),
            shownFigure(context.language, metric.value), toneColor(metric.tone, context.theme)));
    }
}

int MetricGrid::cardsPerLine() const { return layout_->perLine(); }

}  // namespace tessaline

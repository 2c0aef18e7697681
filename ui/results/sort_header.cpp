#include "ui/results/sort_header.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionHeader>

namespace tessaline {
namespace {

// The section's text inset, as the window's style pads header sections and the cells below.
constexpr int kPaddingX = 8;
// The arrow: a triangle this wide, half as tall, apart from the text by the gap.
constexpr int kArrowWidth = 8;
constexpr int kArrowGap = 6;
constexpr int kArrowRoom = kArrowWidth + kArrowGap;

void drawArrow(QPainter& painter, QPointF centre, bool down, const QColor& color) {
    const qreal half = kArrowWidth / 2.0;
    const qreal rise = down ? half / 2 : -half / 2;  // the tip's offset from the centre
    QPainterPath arrow;
    arrow.moveTo(centre.x() - half, centre.y() - rise);
    arrow.lineTo(centre.x() + half, centre.y() - rise);
    arrow.lineTo(centre.x(), centre.y() + rise);
    arrow.closeSubpath();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(arrow, color);
}

}  // namespace

SortHeader::SortHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setSectionsClickable(true);
    setHighlightSections(false);
}

void SortHeader::showSort(int column, bool descending) {
    if (column == sortedColumn_ && descending == descending_) return;
    sortedColumn_ = column;
    descending_ = descending;
    viewport()->update();
}

// The style draws the section, its fill and lines; the text and the arrow are drawn here.
void SortHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    QStyleOptionHeader option;
    initStyleOptionForIndex(&option, logicalIndex);
    option.rect = rect;
    const QString text = option.text;
    option.text.clear();
    option.sortIndicator = QStyleOptionHeader::None;
    painter->save();
    style()->drawControl(QStyle::CE_Header, &option, painter, this);
    painter->restore();

    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    const QRect area = rect.adjusted(kPaddingX, 0, -kPaddingX, 0);
    const bool sorted = logicalIndex == sortedColumn_;
    const int room = sorted ? area.width() - kArrowRoom : area.width();
    const QString shown = metrics.elidedText(text, Qt::ElideRight, room);
    const int advance = metrics.horizontalAdvance(shown);
    const bool atRight =
        QStyle::visualAlignment(layoutDirection(), option.textAlignment) & Qt::AlignRight;
    const int textLeft = atRight ? area.right() + 1 - advance : area.left();
    painter->save();
    painter->setFont(bold);
    painter->setPen(palette().color(QPalette::ButtonText));
    painter->drawText(QRect(textLeft, rect.top(), advance, rect.height()),
                      Qt::AlignVCenter | Qt::AlignLeft, shown);
    if (sorted) {
        // Beside the text on the side away from the column's edge.
        const int arrowLeft = atRight ? textLeft - kArrowRoom : textLeft + advance + kArrowGap;
        drawArrow(*painter, QPointF(arrowLeft + kArrowWidth / 2.0, rect.center().y() + 0.5),
                  descending_, palette().color(QPalette::ButtonText));
    }
    painter->restore();
}

QSize SortHeader::sectionSizeFromContents(int logicalIndex) const {
    return QHeaderView::sectionSizeFromContents(logicalIndex) + QSize(kArrowRoom, 0);
}

}  // namespace tessaline

#include "ui/results/cell_delegate.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "ui/widgets/clamped_text.h"

namespace tessaline {
namespace {

constexpr int kPaddingX = 8;
constexpr int kPaddingY = 6;

}  // namespace

void CellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
    const QVariant tint = index.data(Qt::BackgroundRole);
    if (tint.canConvert<QBrush>()) painter->fillRect(option.rect, tint.value<QBrush>());
    const QRect area = option.rect.adjusted(kPaddingX, kPaddingY, -kPaddingX, -kPaddingY);
    const QStringList lines =
        clampedLines(index.data(Qt::DisplayRole).toString(), option.font, area.width(), kCellLines);
    const QFontMetrics metrics(option.font);
    painter->save();
    painter->setFont(option.font);
    painter->setPen(option.palette.color(QPalette::Text));
    // A cell keeps its own writing direction: "2 & 4" must not read "4 & 2" in a mirrored table.
    const QString text = index.data(Qt::DisplayRole).toString();
    painter->setLayoutDirection(text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    int y = area.top() + metrics.ascent();
    const bool mirrored = option.direction == Qt::RightToLeft;
    for (const QString& line : lines) {
        const int x = mirrored ? area.right() + 1 - metrics.horizontalAdvance(line) : area.left();
        painter->drawText(x, y, line);
        y += metrics.lineSpacing();
    }
    painter->restore();
}

QSize CellDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QString text = index.data(Qt::DisplayRole).toString();
    const QFontMetrics metrics(option.font);
    int widest = 0;
    for (const QString& part : text.split(u'\n'))
        widest = std::max(widest, metrics.horizontalAdvance(part));
    const int width = std::min(widest + 1, kMaxCellWidth - 2 * kPaddingX);
    const auto lines =
        std::max<qsizetype>(1, clampedLines(text, option.font, width, kCellLines).size());
    return {width + 2 * kPaddingX, static_cast<int>(lines) * metrics.lineSpacing() + 2 * kPaddingY};
}

}  // namespace tessaline

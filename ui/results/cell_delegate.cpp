#include "ui/results/cell_delegate.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QTableView>
#include <algorithm>

#include "ui/results/result_table_model.h"
#include "ui/results/status_chip.h"
#include "ui/theme/app_theme.h"
#include "ui/widgets/clamped_text.h"

namespace tessaline {
namespace {

constexpr int kPaddingX = 8;
constexpr int kPaddingY = 6;

// The width the text of a column at most this wide has.
int textWidth(int columnWidth) { return columnWidth - 2 * kPaddingX; }

}  // namespace

CellDelegate::CellDelegate(QTableView* view, QColor mark)
    : QStyledItemDelegate(view), view_(view), mark_(withOpacity(mark, kSelectedRowOpacity)) {}

void CellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
    const QVariant tint = index.data(Qt::BackgroundRole);
    if (tint.canConvert<QBrush>()) painter->fillRect(option.rect, tint.value<QBrush>());
    if (option.state.testFlag(QStyle::State_Selected)) painter->fillRect(option.rect, mark_);
    const QRect area = option.rect.adjusted(kPaddingX, kPaddingY, -kPaddingX, -kPaddingY);
    const QString text = index.data(Qt::DisplayRole).toString();
    const QVariant chipColor = index.data(kStatusColorRole);
    if (chipColor.isValid()) {
        paintStatusChip(*painter, area, text, chipColor.value<QColor>(), option.direction);
        return;
    }
    const QStringList lines = clampedLines(text, option.font, area.width(), kCellLines);
    const QFontMetrics metrics(option.font);
    const auto alignment =
        Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt()) & Qt::AlignHorizontal_Mask;
    const bool atRight =
        QStyle::visualAlignment(option.direction, alignment ? alignment : Qt::AlignLeading) &
        Qt::AlignRight;
    painter->save();
    painter->setFont(option.font);
    painter->setPen(option.palette.color(QPalette::Text));
    // A cell keeps its own writing direction: "2 & 4" must not read "4 & 2" in a mirrored table.
    painter->setLayoutDirection(text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    int y = area.top() + metrics.ascent();
    for (const QString& line : lines) {
        const int x = atRight ? area.right() + 1 - metrics.horizontalAdvance(line) : area.left();
        painter->drawText(x, y, line);
        y += metrics.lineSpacing();
    }
    painter->restore();
}

// The width is the text's own, so that sizing a column to its contents does not depend on the
// width it has; the lines are those the text takes in the column as it is, so that a row is
// measured in the widths it is drawn in (a stretched last column takes more text on a line).
QSize CellDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QString text = index.data(Qt::DisplayRole).toString();
    if (index.data(kStatusColorRole).isValid()) {
        const QSize chip = statusChipSize(text, textWidth(kMaxCellWidth));
        return {chip.width() + 2 * kPaddingX, chip.height() + 2 * kPaddingY};
    }
    const QFontMetrics metrics(option.font);
    int widest = 0;
    for (const QString& part : text.split(u'\n'))
        widest = std::max(widest, metrics.horizontalAdvance(part));
    const int width = std::min(widest + 1, textWidth(kMaxCellWidth));
    const int columnWidth = view_->columnWidth(index.column());
    const int linesWidth = columnWidth > 0 ? textWidth(columnWidth) : width;
    const auto lines =
        std::max<qsizetype>(1, clampedLines(text, option.font, linesWidth, kCellLines).size());
    return {width + 2 * kPaddingX, static_cast<int>(lines) * metrics.lineSpacing() + 2 * kPaddingY};
}

}  // namespace tessaline

// Draws a result table's cells: the row's tint, then the text in at most two lines, cut with
// an ellipsis, in a column at most kMaxCellWidth wide.
#pragma once

#include <QStyledItemDelegate>

namespace tessaline {

inline constexpr int kMaxCellWidth = 280;
inline constexpr int kCellLines = 2;

class CellDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace tessaline

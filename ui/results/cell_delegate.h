// Draws a result table's cells: the row's tint, the mark of the picked row, then the text in at
// most two lines, cut with an ellipsis, on the side the model aligns it to. A column is sized
// to its text up to kMaxCellWidth; a row is as tall as the most lines its cells take in the
// widths their columns have. A cell with a status colour (the model's status column) shows its
// text as a status chip instead.
#pragma once

#include <QStyledItemDelegate>

class QTableView;

namespace tessaline {

inline constexpr int kMaxCellWidth = 280;
inline constexpr int kCellLines = 2;
// Opacity of the picked row's mark over its tint: clearly there, the tint still showing.
inline constexpr double kSelectedRowOpacity = 0.22;

class CellDelegate : public QStyledItemDelegate {
  public:
    // view: the table whose cells it draws, which gives the columns' widths; also the parent.
    // mark: the colour of the picked row's mark.
    CellDelegate(QTableView* view, QColor mark);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  private:
    const QTableView* view_;
    QColor mark_;
};

}  // namespace tessaline

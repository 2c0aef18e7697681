// The result table's header: a click on a section asks for a sort, and the sorted section shows
// an arrow beside its text, after a text at the leading edge and before one at the trailing
// edge, so that the arrow never covers the text and the text keeps its column's alignment.
// Every section keeps room for the arrow, so columns do not move when the sort does.
#pragma once

#include <QHeaderView>

namespace tessaline {

class SortHeader : public QHeaderView {
  public:
    explicit SortHeader(QWidget* parent = nullptr);

    // column: the sorted section, or -1 for none.
    void showSort(int column, bool descending);
    int sortedColumn() const { return sortedColumn_; }
    bool descending() const { return descending_; }

  protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    QSize sectionSizeFromContents(int logicalIndex) const override;

  private:
    int sortedColumn_ = -1;
    bool descending_ = false;
};

}  // namespace tessaline

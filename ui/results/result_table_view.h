// The view of a result table. Whole rows are picked, one at a time, with the mouse or the arrow
// keys; Enter or a double-click opens the current row, Ctrl+C copies the picked one, and the
// Menu key or Shift+F10 asks for the picked row's menu (a right click asks through
// customContextMenuRequested). The view
// scrolls its own rows under a header that stays in view: it is as tall as its rows, but never
// taller than the limit its panel sets, and scrolls sideways when wider than the panel.
#pragma once

#include <QTableView>
#include <functional>

namespace tessaline {

class SortHeader;

// Shortest the view is made when its panel leaves it less: the header and a few rows.
inline constexpr int kMinTableHeight = 180;

class ResultTableView : public QTableView {
  public:
    // mark: the colour the picked row is marked in.
    explicit ResultTableView(const QColor& mark, QWidget* parent = nullptr);

    // Called with the model row to open (Enter on the current row, a double-click on a row).
    std::function<void(int row)> onOpen;
    // Called for the copy shortcut.
    std::function<void()> onCopy;
    // Called for the keyboard's menu request, with the place in the viewport where the menu
    // of the current row opens.
    std::function<void(const QPoint& at)> onMenuKey;

    // The most height the view takes, at least kMinTableHeight.
    void setHeightLimit(int limit);
    // Sizes the columns to their contents and the rows to their cells, then the view's height.
    void fitToContents();
    // Sizes the rows to their cells in the columns as they are, then the view's height: for
    // other rows of the same table (a search, a sort), whose columns then keep their widths
    // rather than jumping at each keystroke, and at a fraction of the cost.
    void fitRowsToContents();
    // The model row of the picked row, or -1.
    int selectedRow() const;
    // Picks the row, as the current one too, and keeps it in view.
    void pickRow(int row);
    SortHeader* sortHeader() const { return header_; }

  protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void updateGeometries() override;

  private:
    void fitRows();
    void fitHeight();
    void fillWidth();
    void askForMenu();

    SortHeader* header_;
    int heightLimit_ = QWIDGETSIZE_MAX;
    int lastColumnWidth_ = 0;  // the last column's width for its contents
    bool fitting_ = false;     // while fitToContents sizes the columns, the rows wait for it
};

}  // namespace tessaline

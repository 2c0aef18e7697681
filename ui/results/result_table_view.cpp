#include "ui/results/result_table_view.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <algorithm>

#include "ui/results/cell_delegate.h"
#include "ui/results/sort_header.h"

namespace tessaline {

ResultTableView::ResultTableView(const QColor& mark, QWidget* parent)
    : QTableView(parent), header_(new SortHeader(this)) {
    setHorizontalHeader(header_);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table rather than walking its cells; the arrows move between rows.
    setTabKeyNavigation(false);
    setFocusPolicy(Qt::StrongFocus);
    setSortingEnabled(false);  // the controller orders the rows; the header only asks it to
    setWordWrap(true);
    setItemDelegate(new CellDelegate(this, mark));
    verticalHeader()->hide();
    // Rows are as tall as their cells say (see fitRows); the hidden row header's own minimum,
    // sized for padded bold labels, would make a one-line row taller.
    verticalHeader()->setMinimumSectionSize(1);
    // The style would fill a picked row with the selection colour under the cells; the cells
    // draw their own lighter mark over the row's tint instead. Where the two scroll bars meet,
    // the table's surface rather than a light square.
    setStyleSheet(
        QStringLiteral("QTableView { selection-background-color: transparent; }"
                       "QAbstractScrollArea::corner { background: transparent; }"));
    // The last column's width follows the view's (fillWidth), and with it the lines its cells
    // take.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column) {
        if (fitting_ || column != horizontalHeader()->count() - 1) return;
        fitRowsToContents();
    });
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid() && onOpen) onOpen(index.row());
    });
}

void ResultTableView::setHeightLimit(int limit) {
    limit = std::max(limit, kMinTableHeight);
    if (limit == heightLimit_) return;
    heightLimit_ = limit;
    fitHeight();
}

void ResultTableView::fitToContents() {
    fitting_ = true;
    resizeColumnsToContents();
    // A header wider than kMaxCellWidth is cut, as its cells are; the last column may still
    // stretch past it into room the panel has anyway.
    for (int column = 0; column < horizontalHeader()->count(); ++column)
        if (columnWidth(column) > kMaxCellWidth) setColumnWidth(column, kMaxCellWidth);
    const int last = horizontalHeader()->count() - 1;
    lastColumnWidth_ = last < 0 ? 0 : columnWidth(last);
    fillWidth();
    fitting_ = false;
    fitRowsToContents();
}

void ResultTableView::fitRowsToContents() {
    fitRows();
    fitHeight();
}

// Each row as tall as its cells need. Qt's own sizing to contents also takes the hidden row
// header's height for a label, which is more than a line of cells.
void ResultTableView::fitRows() {
    if (model() == nullptr) return;
    for (int row = 0; row < model()->rowCount(); ++row) setRowHeight(row, sizeHintForRow(row));
}

// The last column takes the width the others leave, so that no empty header cell shows beside
// a narrow table; it never gets narrower than its contents, as a stretched section would.
void ResultTableView::fillWidth() {
    const int last = horizontalHeader()->count() - 1;
    if (last < 0) return;
    const int others = horizontalHeader()->length() - columnWidth(last);
    const int width = std::max(lastColumnWidth_, viewport()->width() - others);
    if (width != columnWidth(last)) setColumnWidth(last, width);
}

void ResultTableView::updateGeometries() {
    QTableView::updateGeometries();
    fillWidth();
}

int ResultTableView::selectedRow() const {
    if (selectionModel() == nullptr) return -1;
    const auto rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.front().row();
}

// Through the selection model: QTableView::selectRow finds the row's first cell by position,
// which a table scrolled sideways in a right-to-left layout may not show, and then picks none.
void ResultTableView::pickRow(int row) {
    const QModelIndex first = model()->index(row, 0);
    selectionModel()->setCurrentIndex(
        first, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(first);
}

void ResultTableView::fitHeight() {
    int content = horizontalHeader()->height() + 2 * frameWidth();
    if (model() != nullptr)
        for (int row = 0; row < model()->rowCount(); ++row) content += rowHeight(row);
    if (horizontalHeader()->length() > viewport()->width())
        content += horizontalScrollBar()->sizeHint().height();
    const int height = std::min(content, heightLimit_);
    if (height != this->height()) setFixedHeight(height);
}

// The menu of the current row, under its current cell. The Menu key may reach the view both as
// a key and as the platform's menu request: one menu at a time.
void ResultTableView::askForMenu() {
    if (!onMenuKey || QApplication::activePopupWidget() != nullptr) return;
    const QModelIndex current = currentIndex();
    if (!current.isValid()) return;
    scrollTo(current);
    const QRect cell = visualRect(current);
    onMenuKey(QPoint(cell.center().x(), cell.bottom()));
}

// A menu request the view itself receives comes from the keyboard: the mouse's reach the
// viewport, which sends them on as customContextMenuRequested.
bool ResultTableView::event(QEvent* event) {
    if (event->type() == QEvent::ContextMenu &&
        static_cast<QContextMenuEvent*>(event)->reason() != QContextMenuEvent::Mouse) {
        askForMenu();
        event->accept();
        return true;
    }
    return QTableView::event(event);
}

void ResultTableView::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        if (onCopy) onCopy();
        return;
    }
    if (event->key() == Qt::Key_Menu ||
        (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier)) {
        askForMenu();
        return;
    }
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && currentIndex().isValid()) {
        if (onOpen) onOpen(currentIndex().row());
        return;
    }
    QTableView::keyPressEvent(event);
}

// The sideways scroll bar comes and goes with the width.
void ResultTableView::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    fitHeight();
}

}  // namespace tessaline

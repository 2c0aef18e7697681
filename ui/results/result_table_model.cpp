/*
 * Answers a Qt view's questions about one table of a result. A view row goes through rows_ to a
 * row of the table, and a view column through tableColumn, which allows for the optional status
 * column in front. Filtering and sorting happen elsewhere: setRows hands over the finished list of
 * indexes, and showStatuses supplies the function that statuses are read from. Cell text, tint and
 * status are worked out when data is called, not stored; only the column alignments are prepared
 * in advance.
 */
#include "ui/results/result_table_model.h"

#include <QBrush>
#include <QFont>
#include <algorithm>

#include "session/row_sort.h"
#include "ui/languages/number_style.h"
#include "ui/theme/status_palette.h"

namespace tessaline {
namespace {

// Amounts line up on their decimal point when they end at one edge, as in a ledger; every
// other column starts at the leading edge, its header with it.
Qt::Alignment columnAlignment(const std::string& columnName) {
    const Qt::Alignment side =
        columnKind(columnName) == ColumnKind::amount ? Qt::AlignTrailing : Qt::AlignLeading;
    return side | Qt::AlignVCenter;
}

}  // namespace

ResultTableModel::ResultTableModel(std::shared_ptr<const AnalysisResult> result,
                                   std::size_t tableIndex, AppTheme theme, Translate translate,
                                   NumberStyle numbers, QObject* parent)
    : QAbstractTableModel(parent),
      result_(std::move(result)),
      tableIndex_(tableIndex),
      theme_(std::move(theme)),
      translate_(std::move(translate)),
      numbers_(numbers) {
    // Indexed by the table's own column, not the view's, so the list stays right when the status
    // column comes or goes. table() reads result_ and tableIndex_, which are already set here.
    for (const std::string& column : table().columns)
        alignments_.push_back(columnAlignment(column));
}

void ResultTableModel::setRows(std::vector<std::size_t> rows) {
    if (rows == rows_) return;
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

// A linear search through the shown rows. With rows_ holding 4, 0, 7, table row 7 is found at
// model row 2, and table row 1 gives -1.
int ResultTableModel::rowOf(std::size_t tableRow) const {
    const auto found = std::find(rows_.begin(), rows_.end(), tableRow);
    return found == rows_.end() ? -1 : static_cast<int>(found - rows_.begin());
}

void ResultTableModel::showStatuses(StatusOf statusOf) {
    // Only going from no function to one, or back, changes the number of columns. Swapping one
    // function for another keeps the layout, so a repaint of the column is enough and the view
    // keeps its selection. Compared before the move below replaces statusOf_.
    const bool changesColumns = static_cast<bool>(statusOf) != static_cast<bool>(statusOf_);
    if (changesColumns) beginResetModel();
    statusOf_ = std::move(statusOf);
    if (changesColumns) {
        endResetModel();
        return;
    }
    statusesChanged();
}

int ResultTableModel::statusColumn() const { return statusOf_ ? 0 : -1; }

// With the status column shown, view column 3 is table column 2, and view column 0 gives -1, which
// must not be used to index the table.
int ResultTableModel::tableColumn(int column) const { return statusOf_ ? column - 1 : column; }

int ResultTableModel::viewColumn(std::size_t tableColumn) const {
    return static_cast<int>(tableColumn) + (statusOf_ ? 1 : 0);
}

void ResultTableModel::statusesChanged() {
    const int column = statusColumn();
    // Without rows the last index would be built from row -1 and be invalid.
    if (column < 0 || rows_.empty()) return;
    emit dataChanged(index(0, column), index(rowCount() - 1, column));
}

int ResultTableModel::rowCount(const QModelIndex& parent) const {
    // A flat table: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ResultTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(table().columns.size()) + (statusOf_ ? 1 : 0);
}

QVariant ResultTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const std::size_t row = rows_[static_cast<std::size_t>(index.row())];
    // For the status column the -1 wraps to a huge number. That does no harm as long as the
    // branches that use column come after the status column has returned.
    const auto column = static_cast<std::size_t>(tableColumn(index.column()));
    // The background is left to the switch below, so the status cell carries the same row tint as
    // its neighbours.
    if (index.column() == statusColumn() && role != Qt::BackgroundRole) {
        switch (role) {
            case Qt::DisplayRole:
                return statusOf_(row).text;
            case Qt::ToolTipRole:
                return statusOf_(row).note;
            case kStatusColorRole: {
                const ShownStatus status = statusOf_(row);
                // No text means no chip, so no colour is given either.
                return status.text.isEmpty() ? QVariant() : QVariant(status.color);
            }
            case Qt::TextAlignmentRole:
                return static_cast<int>(Qt::AlignLeading | Qt::AlignVCenter);
            default:
                return {};
        }
    }
    switch (role) {
        case Qt::DisplayRole:
        case Qt::ToolTipRole: {
            const auto cells = table().rows[row];
            // Rows are not padded to the column count.
            if (column >= cells.size()) return QString();
            const std::string_view cell = cells[column];
            if (columnKind(table().columns[column]) == ColumnKind::amount)
                return QString::fromStdString(inNumberStyle(cell, numbers_));
            return QString::fromUtf8(cell.data(), static_cast<qsizetype>(cell.size()));
        }
        case Qt::TextAlignmentRole:
            return static_cast<int>(alignments_[column]);
        case Qt::BackgroundRole: {
            const auto& severities = table().rowSeverities;
            // Severities may be fewer than the rows, and a single one may be unset; both leave the
            // row untinted.
            if (row >= severities.size() || !severities[row]) return {};
            return QBrush(withOpacity(severityColor(*severities[row], theme_), kRowTintOpacity));
        }
        default:
            return {};
    }
}

QVariant ResultTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal) return {};
    const auto column = static_cast<std::size_t>(tableColumn(section));
    // Handled before column is used, since it holds the wrapped -1 here.
    if (section == statusColumn()) {
        if (role == Qt::DisplayRole) return translate_(QStringLiteral("Status"));
        if (role == Qt::TextAlignmentRole)
            return static_cast<int>(Qt::AlignLeading | Qt::AlignVCenter);
        return {};
    }
    if (role == Qt::DisplayRole) return translate_(QString::fromStdString(table().columns[column]));
    if (role == Qt::TextAlignmentRole) return static_cast<int>(alignments_[column]);
    return {};
}

Qt::ItemFlags ResultTableModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

}  // namespace tessaline

#include "ui/results/result_table_model.h"

#include <QBrush>
#include <QFont>

#include "ui/theme/status_palette.h"

namespace tessaline {

ResultTableModel::ResultTableModel(std::shared_ptr<const AnalysisResult> result,
                                   std::size_t tableIndex, AppTheme theme, Translate translate,
                                   QObject* parent)
    : QAbstractTableModel(parent),
      result_(std::move(result)),
      tableIndex_(tableIndex),
      theme_(std::move(theme)),
      translate_(std::move(translate)) {}

void ResultTableModel::setRows(std::vector<std::size_t> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int ResultTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ResultTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(table().columns.size());
}

QVariant ResultTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const std::size_t row = rows_[static_cast<std::size_t>(index.row())];
    const auto column = static_cast<std::size_t>(index.column());
    switch (role) {
        case Qt::DisplayRole:
        case Qt::ToolTipRole: {
            const auto cells = table().rows[row];
            // Rows are not padded to the column count.
            if (column >= cells.size()) return QString();
            const std::string_view cell = cells[column];
            return QString::fromUtf8(cell.data(), static_cast<qsizetype>(cell.size()));
        }
        case Qt::BackgroundRole: {
            const auto& severities = table().rowSeverities;
            if (row >= severities.size() || !severities[row]) return {};
            return QBrush(withOpacity(severityColor(*severities[row], theme_), kRowTintOpacity));
        }
        default:
            return {};
    }
}

QVariant ResultTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal) return {};
    if (role == Qt::DisplayRole)
        return translate_(
            QString::fromStdString(table().columns[static_cast<std::size_t>(section)]));
    return {};
}

Qt::ItemFlags ResultTableModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
}

}  // namespace tessaline

// The rows of one result table that the panel shows, as a Qt model: the given rows in the given
// order, header names translated, each row tinted by its severity. Read-only over the immutable
// result, which the model keeps alive.
#pragma once

#include <QAbstractTableModel>
#include <functional>
#include <memory>
#include <vector>

#include "core/analysis_result.h"
#include "ui/theme/app_theme.h"

namespace tessaline {

// Opacity of a graded row's severity tint.
inline constexpr double kRowTintOpacity = 0.08;

class ResultTableModel : public QAbstractTableModel {
  public:
    using Translate = std::function<QString(const QString&)>;

    ResultTableModel(std::shared_ptr<const AnalysisResult> result, std::size_t tableIndex,
                     AppTheme theme, Translate translate, QObject* parent = nullptr);

    // Shows these rows of the table, by index, in this order.
    void setRows(std::vector<std::size_t> rows);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

  private:
    const ResultTable& table() const { return result_->tables[tableIndex_]; }

    std::shared_ptr<const AnalysisResult> result_;
    std::size_t tableIndex_;
    AppTheme theme_;
    Translate translate_;
    std::vector<std::size_t> rows_;
};

}  // namespace tessaline

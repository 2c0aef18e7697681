// The rows of one result table that the panel shows, as a Qt model: the given rows in the given
// order, header names translated, each row tinted by its severity, amounts aligned to the
// trailing edge with their header. While asked to, a "Status" column comes first, before the
// table's own, with each pair's review status, drawn as a chip. Read-only over the immutable
// result, which the model keeps alive.
#pragma once

#include <QAbstractTableModel>
#include <functional>
#include <memory>
#include <vector>

#include "core/analysis_result.h"
#include "ui/languages/languages.h"
#include "ui/theme/app_theme.h"

namespace tessaline {

// Opacity of a graded row's severity tint.
inline constexpr double kRowTintOpacity = 0.08;

// The colour of a status chip in the status column (a QColor); none in other cells.
inline constexpr int kStatusColorRole = Qt::UserRole + 1;

// A pair's review status as its chip shows it.
struct ShownStatus {
    QString text;  // empty for an open pair, which shows no chip
    QColor color;
    QString note;
};

class ResultTableModel : public QAbstractTableModel {
  public:
    using Translate = std::function<QString(const QString&)>;
    using StatusOf = std::function<ShownStatus(std::size_t tableRow)>;

    // numbers: how the interface language writes the amounts shown.
    ResultTableModel(std::shared_ptr<const AnalysisResult> result, std::size_t tableIndex,
                     AppTheme theme, Translate translate, NumberStyle numbers = {},
                     QObject* parent = nullptr);

    // Shows these rows of the table, by index, in this order; the same rows again change
    // nothing, so the view keeps its place and its picked row.
    void setRows(std::vector<std::size_t> rows);
    // The index in the result's table of a row of the model, and back (-1 when not shown).
    std::size_t tableRow(int row) const { return rows_[static_cast<std::size_t>(row)]; }
    int rowOf(std::size_t tableRow) const;
    const ResultTable& table() const { return result_->tables[tableIndex_]; }

    // Adds the status column, reading each row's status from statusOf, or with an empty
    // function takes it away; either resets the model when it changes the columns.
    void showStatuses(StatusOf statusOf);
    // The status column, or -1 while there is none.
    int statusColumn() const;
    // The table's column that a column of the model shows (-1 for the status column), and
    // back.
    int tableColumn(int column) const;
    int viewColumn(std::size_t tableColumn) const;
    // The statuses changed: the view draws the column again.
    void statusesChanged();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

  private:
    std::shared_ptr<const AnalysisResult> result_;
    std::size_t tableIndex_;
    AppTheme theme_;
    Translate translate_;
    NumberStyle numbers_;
    std::vector<Qt::Alignment> alignments_;  // by column, shared by its cells and its header
    std::vector<std::size_t> rows_;
    StatusOf statusOf_;
};

}  // namespace tessaline

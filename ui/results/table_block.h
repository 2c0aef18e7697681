// The shown result table: its title (or a drop-down of the tables when there are several), the
// search field, the rows that match it (at most kShownRows) and a note when there are more.
// Made anew when the shown table changes or a new result arrives, which empties the search
// field; otherwise only the rows follow the controller's search.
#pragma once

#include <QTableView>
#include <QWidget>
#include <memory>

#include "core/analysis_result.h"
#include "ui/context/app_context.h"

class QLabel;
class QLineEdit;

namespace tessaline {

class ResultTableModel;

// A table view as tall as its rows, so the panel's column scrolls down through them while the
// view itself only scrolls sideways; room for the sideways scroll bar only when it is needed.
class FittedTableView : public QTableView {
  public:
    explicit FittedTableView(QWidget* parent = nullptr);
    void fitHeight();

  protected:
    void resizeEvent(QResizeEvent* event) override;
};

// Table rows built at most, however many match.
inline constexpr std::size_t kShownRows = 200;

class TableBlock : public QWidget {
  public:
    TableBlock(const AppContext& context, std::shared_ptr<const AnalysisResult> result,
               QWidget* parent = nullptr);

    // The table it was built for: the controller's index, clamped to the last table.
    std::size_t shownTable() const { return shownTable_; }
    // Shows the rows that match the controller's current search.
    void refresh();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QWidget* heading(const AnalysisResult& result);
    void fitToContents();

    const AppContext& context_;
    std::size_t shownTable_;
    QLineEdit* search_;
    FittedTableView* view_;
    ResultTableModel* model_;
    QLabel* note_;
};

}  // namespace tessaline

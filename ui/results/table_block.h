// The shown result table: its title (or a drop-down of the tables when there are several), the
// search field, the rows that match it (at most kShownRows, in the controller's order) and a
// note when there are more. Made anew when the shown table changes or a new result arrives,
// which empties the search field; otherwise the rows follow the controller's search and sort,
// and the picked row its picked row. A row opens as a pair (Enter, a double-click, the context
// menu) and copies as tab-separated text (Ctrl+C, the context menu). In the result's first
// table, the context menu also sets the pair's review status, a "Status" column shows the
// statuses while some pair has one, and pairs marked not a duplicate are left out unless the
// controller shows them.
#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>

#include "core/analysis_result.h"
#include "session/row_sort.h"
#include "ui/context/app_context.h"
#include "ui/languages/languages.h"
#include "ui/results/review_labels.h"

class QAbstractScrollArea;
class QLabel;
class QLineEdit;

namespace tessaline {

class ResultTableModel;
class ResultTableView;

// Table rows built at most, however many match.
inline constexpr std::size_t kShownRows = 200;

class TableBlock : public QWidget {
  public:
    TableBlock(const AppContext& context, std::shared_ptr<const AnalysisResult> result,
               QWidget* parent = nullptr);

    // The table it was built for: the controller's index, clamped to the last table.
    std::size_t shownTable() const { return shownTable_; }
    // Shows the controller's search, sort, picked row and the pairs' statuses, the status
    // column only while some pair has a decision; no row is shown until the first refresh.
    void refresh(const ReviewCounts& review);

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* heading(const AnalysisResult& result);
    void showRows(std::size_t hiddenDismissed);
    void showStatuses(bool anyDecided);
    void showPickedRow();
    void showTableInPanel();
    void pickedInView();
    void showMenu(const QPoint& at);
    void copyPickedRows();
    void openPair(int row);
    void fitHeightToPanel();

    const AppContext& context_;
    // How the interface language writes amounts: the view is made anew when it changes.
    const NumberStyle numbers_;
    std::size_t shownTable_;
    QWidget* heading_;
    QLineEdit* search_;
    QWidget* searchBox_;
    ResultTableView* view_;
    ResultTableModel* model_;
    QLabel* note_;
    // The search, the sort and the hiding of pairs marked not a duplicate that the rows were
    // last chosen for: other notifications (a picked row, a filter chip) leave the rows as
    // they are.
    struct Query {
        std::string search;
        std::optional<RowSort> sort;
        bool showDismissed = false;
        std::size_t hiddenDismissed = 0;
        bool operator==(const Query&) const = default;
    };
    std::optional<Query> shownQuery_;
    // The controller's picked row as last shown or written; another one was picked elsewhere.
    std::optional<std::size_t> pickedRow_;
    // While the view is set from the controller, its changes are not written back.
    bool showingPickedRow_ = false;
    // The columns are sized to the first rows shown; later searches and sorts keep them.
    bool columnsFitted_ = false;
    // The scrolling panel around the block, whose height the table's is fitted to.
    QPointer<QAbstractScrollArea> panel_;
};

}  // namespace tessaline

// Setting a pair's review status, from the context menus of the table's rows and the finding
// cards and from the pair view: the statuses to choose, "Recovered…" (which asks the money that
// came back), "Note…" (which keeps the status) and "History…" (every decision on the pair). A
// pair is named by its row in the result's first table, the one that lists the pairs. Each
// choice acts only while the result it was offered for is still shown.
#pragma once

#include <QDialog>
#include <cstddef>
#include <memory>

#include "core/analysis_result.h"
#include "ui/context/app_context.h"

class QLabel;
class QLineEdit;
class QMenu;
class QTableWidget;

namespace tessaline {

// Whether the row of the first table can take a decision: a review store is open and the
// row is one of the result's pairs.
bool canReviewRow(const AppContext& context, std::size_t row);

// Adds the review's actions for the row to the menu, after a separator when the menu holds
// actions already; nothing when canReviewRow is false. The current status is checked.
void addReviewActions(QMenu& menu, const AppContext& context, std::size_t row);

// The dialogs the actions open, over the window; each closes with Escape.
void askRecoveredAmount(const AppContext& context, std::size_t row);
void editNote(const AppContext& context, std::size_t row);
void showHistory(const AppContext& context, std::size_t row);

// Asks the money that came back for a recovered pair: more than 0, typed as the interface
// language writes amounts or as the analysis does.
class RecoveredDialog : public QDialog {
  public:
    RecoveredDialog(const AppContext& context, std::size_t row, QWidget* parent = nullptr);

  private:
    void save();

    const AppContext& context_;
    std::size_t row_;
    std::shared_ptr<const AnalysisResult> result_;
    QLineEdit* amount_;
    QLabel* problem_;
};

// Edits the pair's note; the pair keeps its status (and amount).
class NoteDialog : public QDialog {
  public:
    NoteDialog(const AppContext& context, std::size_t row, QWidget* parent = nullptr);

  private:
    void save();

    const AppContext& context_;
    std::size_t row_;
    std::shared_ptr<const AnalysisResult> result_;
    QLineEdit* note_;
};

// The pair's decisions, oldest first: status, amount, note, who and when (UTC).
class HistoryDialog : public QDialog {
  public:
    HistoryDialog(const AppContext& context, std::size_t row, QWidget* parent = nullptr);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void fitToLines();

    QTableWidget* table_;
};

}  // namespace tessaline

// The view of the last result: the placeholder while there is none; otherwise one scrolling
// column with the metric cards, the summary, the review's state once pairs have decisions, the
// offer of thorough checks when the result suggests them, the export buttons, the findings and
// the shown table. It draws the
// controller's state and writes every choice back to it.
#pragma once

#include <QStackedWidget>
#include <memory>

#include "core/analysis_result.h"
#include "ui/context/app_context.h"

class QScrollArea;

namespace tessaline {

class FindingsBlock;
class ReviewSummary;
class TableBlock;

// Shown while there is no result: the product icon, a title and a message, centred.
class ResultsPlaceholder : public QWidget {
  public:
    ResultsPlaceholder(const AppContext& context, const QString& title, const QString& message,
                       QWidget* parent = nullptr);
};

class ResultsPanel : public QStackedWidget {
  public:
    explicit ResultsPanel(const AppContext& context, QWidget* parent = nullptr);

  private:
    void redraw();
    void buildContent();
    // The review's state, the findings and the table as the controller has them now.
    void refreshBlocks();
    QWidget* actions();
    // How many pairs thorough checks would leave out, and a button that turns them on and runs
    // again; null unless the result, of the standard rules, suggests them.
    QWidget* thoroughChecksOffer(const AnalysisResult& result);

    const AppContext& context_;
    ResultsPlaceholder* placeholder_;
    QScrollArea* scroll_;
    std::shared_ptr<const AnalysisResult> shownResult_;
    std::size_t shownTableIndex_ = 0;
    ReviewSummary* review_ = nullptr;
    FindingsBlock* findings_ = nullptr;
    TableBlock* table_ = nullptr;
};

}  // namespace tessaline

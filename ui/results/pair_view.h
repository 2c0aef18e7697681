// The two payments of a reported pair side by side, as the loaded file holds them: every
// column of the file with the value of each row, the values that differ marked, and why the
// pair was reported. A pair of the result's first table shows its review status beside the
// title, and "Set status" offers the review's actions while a review store is open.
#pragma once

#include <QDialog>
#include <cstddef>
#include <memory>

#include "session/app_controller.h"
#include "ui/context/app_context.h"

class QTableWidget;

namespace tessaline {

class StatusChip;

// Tint behind the values that differ, over the surface: visible, the text still plain to read.
inline constexpr double kDifferenceTintOpacity = 0.16;

class PairView : public QDialog {
  public:
    // resultRow: the row of the shown result table that reports the pair.
    PairView(const AppContext& context, std::size_t resultRow,
             const AppController::PairInTable& pair, QWidget* parent = nullptr);

  protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void fitToLines();
    void showStatus();

    const AppContext& context_;
    std::size_t resultRow_;
    std::shared_ptr<const AnalysisResult> result_;
    QTableWidget* table_;
    StatusChip* status_;
};

// Opens the pair view of a row of the shown result table over the window; false, opening
// nothing, when the row names no pair of the loaded table.
bool openPairView(const AppContext& context, std::size_t resultRow);

}  // namespace tessaline

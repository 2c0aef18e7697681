// Under the result's summary, once pairs have decisions: how far the review has come ("3
// confirmed · 1 recovered, 1,290.50 · 2 dismissed") and, while pairs marked not a duplicate are
// hidden, how many with "Show them" (while they are shown, "Hide them"). Hidden while no pair
// has a decision.
#pragma once

#include <QWidget>

#include "ui/context/app_context.h"
#include "ui/results/review_labels.h"

class QLabel;
class QPushButton;

namespace tessaline {

class ReviewSummary : public QWidget {
  public:
    explicit ReviewSummary(const AppContext& context, QWidget* parent = nullptr);

    void refresh(const ReviewCounts& review);

  private:
    const AppContext& context_;
    QLabel* state_;
    QWidget* dismissedLine_;
    QLabel* dismissedText_;
    QPushButton* dismissedToggle_;
};

}  // namespace tessaline

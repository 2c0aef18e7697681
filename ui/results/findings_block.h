// The findings of a result: the heading, a filter chip per severity that occurs (with its count
// in the whole result), and a card per visible finding, at most kShownFindings of them with a
// note pointing to the report for the rest. A finding stands for a row of the pairs table: a
// click on its card picks that row, a double-click or Enter opens the pair, its menu sets the
// pair's review status, and the card of the row picked in the table is marked. Each card shows
// its pair's status; pairs marked not a duplicate are left out unless the controller shows them.
#pragma once

#include <QWidget>
#include <map>
#include <optional>

#include "core/analysis_result.h"
#include "ui/context/app_context.h"
#include "ui/results/review_labels.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace tessaline {

class FindingCard;

// Finding cards built at most, however many findings the result has.
inline constexpr std::size_t kShownFindings = 300;

// The chip's label: the severity's name with a capital first letter, a space, the count. It
// is translated through the number fallback, as the key "High {n}".
QString severityChipLabel(Severity severity, std::size_t count);

class FindingsBlock : public QWidget {
  public:
    FindingsBlock(const AppContext& context, const AnalysisResult& result,
                  QWidget* parent = nullptr);

    // Shows the controller's filter (chip states, and the list when the filter or the pairs
    // shown changed), the pairs' statuses and marks the card of its picked row; the list is
    // empty until the first refresh. While no pair has a decision, no status is looked up.
    void refresh(const ReviewCounts& review);

  private:
    // What the list was built for: the filter and which pairs marked not a duplicate it hides.
    struct ListKey {
        std::optional<Severity> filter;
        bool showDismissed = false;
        std::size_t hiddenDismissed = 0;
        bool operator==(const ListKey&) const = default;
    };
    ListKey currentListKey(const ReviewCounts& review) const;
    void rebuildList();
    void markPickedRow();
    void showStatuses(bool anyDecided);
    // The row of the result's first table that the finding stands for, once looked up.
    std::optional<std::size_t> rowOf(std::size_t finding);
    void showMenu(std::size_t finding, const QPoint& at);

    const AppContext& context_;
    std::map<Severity, QPushButton*> chips_;
    QWidget* list_ = nullptr;
    std::map<std::size_t, FindingCard*> cards_;  // by the finding's index in the result
    QVBoxLayout* layout_;
    QLabel* note_;
    std::optional<ListKey> shownList_;
    std::map<std::size_t, std::optional<std::size_t>> rowsOfFindings_;
    bool statusesShown_ = false;  // whether some card may show a status
    FindingCard* markedCard_ = nullptr;
    // The picked row the mark was last set for; none before the first time.
    std::optional<std::optional<std::size_t>> markedFor_;
};

}  // namespace tessaline

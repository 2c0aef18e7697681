// The row of metric cards at the top of a result: as many cards per line as the width allows
// (see metricsPerLine), all of one width, 8 pixels apart.
#pragma once

#include <QColor>
#include <QFrame>
#include <optional>
#include <vector>

#include "core/analysis_result.h"
#include "ui/context/app_context.h"

namespace tessaline {

// Gap between cards, across and down.
inline constexpr int kMetricGap = 8;

// Cards per line for the grid's width: above 700 pixels 4 when the count is a multiple of 4 and
// 3 otherwise; 2 at 700 pixels or less.
int metricsPerLine(int width, std::size_t metricCount);

// One card: the label in small text on at most two lines, the value in bold on one line that
// shrinks to fit, in the colour when one is given.
class MetricCard : public QFrame {
  public:
    MetricCard(const QString& label, const QString& value, std::optional<QColor> color,
               QWidget* parent = nullptr);
};

// The cards are placed by the grid's layout whenever it is given its geometry, so the number
// per line always follows the width the grid has now, whatever the order in which the panel,
// its scroll area and the window were sized.
class MetricGrid : public QWidget {
  public:
    MetricGrid(const AppContext& context, const std::vector<Metric>& metrics,
               QWidget* parent = nullptr);

    // The number per line of the last placement.
    int cardsPerLine() const;

  private:
    class CardLayout;
    CardLayout* layout_;
};

}  // namespace tessaline

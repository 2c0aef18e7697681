// The row of metric cards at the top of a result: as many cards per line as the width allows
// (see metricsPerLine), all of one width, 8 pixels apart.
#pragma once

#include <QColor>
#include <QFrame>
#include <optional>
#include <vector>

#include "core/analysis_result.h"
#include "ui/context/app_context.h"

class QGridLayout;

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

class MetricGrid : public QWidget {
  public:
    MetricGrid(const AppContext& context, const std::vector<Metric>& metrics,
               QWidget* parent = nullptr);

    int cardsPerLine() const { return perLine_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void arrange(int perLine);

    std::vector<MetricCard*> cards_;
    QGridLayout* grid_;
    int perLine_ = 0;
};

}  // namespace tessaline

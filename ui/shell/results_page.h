// The page of the narrow layout that shows the results panel on top of the home screen, under
// a bar titled "Results" with a back button.
#pragma once

#include <QWidget>
#include <functional>

#include "ui/context/app_context.h"

namespace tessaline {

class ResultsPage : public QWidget {
  public:
    ResultsPage(const AppContext& context, std::function<void()> back, QWidget* parent = nullptr);
};

}  // namespace tessaline

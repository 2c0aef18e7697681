// The home screen: the header and, at a window width of kWideLayoutWidth or more, the input
// panel in a fixed column beside the results panel; below that, the input panel alone. The
// choice is made again whenever the width changes.
#pragma once

#include <QWidget>
#include <functional>

#include "ui/context/app_context.h"

class QHBoxLayout;
class QVBoxLayout;

namespace tessaline {

class InputPanel;
class ResultsPanel;

// The narrowest window that shows both panels side by side.
inline constexpr int kWideLayoutWidth = 980;
// The input panel's column in the wide layout.
inline constexpr int kInputColumnWidth = 440;

class HomeScreen : public QWidget {
  public:
    // openResultsPage is called after a successful run started in the narrow layout.
    HomeScreen(const AppContext& context, std::function<void()> openResultsPage,
               QWidget* parent = nullptr);

    bool isWide() const { return wide_; }
    // True when the run button is enabled.
    bool canRun() const;
    // The run flow: runs when the run button is enabled; a successful run that was started in
    // the narrow layout opens the results page, if this screen still exists then.
    void runIfEnabled();
    // The open dialog for the first input, as its card's button does.
    void chooseFile();

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void arrange(bool wide);
    // "Start over" asks first when it would clear a loaded file or a result.
    void confirmStartOver();

    const AppContext& context_;
    std::function<void()> openResultsPage_;
    QVBoxLayout* layout_;
    QWidget* header_ = nullptr;
    QHBoxLayout* body_;
    InputPanel* input_;
    QWidget* divider_ = nullptr;
    ResultsPanel* results_ = nullptr;
    bool wide_ = false;
    bool arranged_ = false;
};

}  // namespace tessaline

// The column where the user prepares a run: what the tool does, a card per input file, the
// options card, the error banner, the progress bar while busy, the run button and the privacy
// note. It draws the controller's state and calls its operations; the only state of its own is
// what the option fields hold while the user edits them.
#pragma once

#include <QScrollArea>
#include <functional>
#include <vector>

#include "ui/context/app_context.h"

class QProgressBar;
class QPushButton;
class QVBoxLayout;

namespace tessaline {

class ErrorBanner;
class FileCard;
class OptionField;

class InputPanel : public QScrollArea {
  public:
    // run is called when the run button is pressed.
    InputPanel(const AppContext& context, std::function<void()> run, QWidget* parent = nullptr);

    // True when the run button is enabled: every input has a table and nothing is under way.
    bool canRunNow() const;

  private:
    void redraw();
    void redrawOptions();

    const AppContext& context_;
    std::vector<FileCard*> fileCards_;
    QWidget* optionsCard_;
    QVBoxLayout* optionsLayout_;
    std::vector<OptionField*> fields_;  // one slot per option of the tool; null when hidden
    ErrorBanner* errorBanner_;
    QProgressBar* progress_;
    QPushButton* runButton_;
};

}  // namespace tessaline

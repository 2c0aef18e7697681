// The column where the user prepares a run: what the tool does, a card per input file, the
// options card, the error banner, the progress bar while busy, the run button and the privacy
// note; in the narrow layout also a button that shows the results. A new error or a run that
// starts is scrolled into view. It draws the controller's state and calls its operations; the
// only state of its own is what the option fields hold while the user edits them.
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
    // Offers "Show results" under the run button, calling open, whenever a result exists; an
    // empty function withdraws the offer (the wide layout shows the results beside the panel).
    void offerResults(std::function<void()> open);

  private:
    void redraw();
    void redrawOptions();
    // Scrolls the column so that a block that has just appeared (the error, the progress bar)
    // is in view: at 1280 x 720 both lie below the fold of a column with four column options.
    void reveal(QWidget* block);

    const AppContext& context_;
    std::vector<FileCard*> fileCards_;
    QWidget* optionsCard_;
    QVBoxLayout* optionsLayout_;
    std::vector<OptionField*> fields_;  // one slot per option of the tool; null when hidden
    ErrorBanner* errorBanner_;
    QProgressBar* progress_;
    QPushButton* runButton_;
    QPushButton* showResultsButton_;
    std::function<void()> openResults_;
};

}  // namespace tessaline

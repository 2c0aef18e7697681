// The card of one input: a numbered badge that becomes a check once a table is loaded, the
// input's title, a line with its hint or the loaded file, and the button that picks a file.
#pragma once

#include <QFrame>

#include "core/tool_definition.h"
#include "ui/context/app_context.h"

class QLabel;
class QPushButton;

namespace tessaline {

class ClampedLabel;

class FileCard : public QFrame {
  public:
    // position: the input's place among the tool's inputs, counted from 1.
    FileCard(const AppContext& context, const InputSpec& input, int position,
             QWidget* parent = nullptr);

    // Draws the input's current table, or its absence.
    void refresh();

  private:
    const AppContext& context_;
    const InputSpec& input_;
    int position_;
    QLabel* badge_;
    ClampedLabel* line_;
    QPushButton* button_;
};

// The card's line for a loaded table: the file name, " · " and the sheet name when there is one,
// then " · " and the row count with " rows".
QString loadedFileLine(const LoadedTable& table);

}  // namespace tessaline

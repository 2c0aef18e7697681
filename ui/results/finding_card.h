// One finding as a card: a dot in its severity's colour, the title, the detail under it and the
// amount at the end of the line. A click picks the finding, a double-click or Enter (once
// clicked) opens it; the card of the finding whose row is picked in the table is marked.
#pragma once

#include <QFrame>
#include <functional>

#include "core/analysis_result.h"
#include "ui/context/app_context.h"

namespace tessaline {

class FindingCard : public QFrame {
  public:
    FindingCard(const AppContext& context, const Finding& finding, QWidget* parent = nullptr);

    std::function<void()> onPick;
    std::function<void()> onOpen;

    void setPicked(bool picked);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace tessaline

// The box that shows the controller's error message as it is: an error glyph and the text,
// wrapping over as many lines as it needs, on the bad status colour at 8 % with a 40 % outline.
#pragma once

#include <QFrame>

#include "ui/context/app_context.h"

class QLabel;

namespace tessaline {

class ErrorBanner : public QFrame {
  public:
    explicit ErrorBanner(const AppContext& context, QWidget* parent = nullptr);
    void setMessage(const QString& message);
    QString message() const;

  private:
    QLabel* text_;
};

}  // namespace tessaline

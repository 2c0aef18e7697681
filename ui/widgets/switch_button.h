// An on/off switch drawn in the theme's colours: a rounded track with a round thumb that sits
// at the leading end when off and, larger, at the trailing end when on (mirrored in a
// right-to-left layout). A checkable button: a click or Space toggles it, Tab reaches it, and
// it shows a ring while it has the focus.
#pragma once

#include <QAbstractButton>

#include "ui/theme/app_theme.h"

namespace tessaline {

class SwitchButton : public QAbstractButton {
  public:
    explicit SwitchButton(const AppColors& colors, QWidget* parent = nullptr);
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    AppColors colors_;
};

}  // namespace tessaline

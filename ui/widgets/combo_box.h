// A drop-down that draws its arrow in the theme's colour (the style sheet that rounds the field
// would otherwise leave it without one) and takes the mouse wheel only while it has the focus:
// a wheel turned to scroll a panel must not change a choice that the pointer happens to cross.
#pragma once

#include <QColor>
#include <QComboBox>

namespace tessaline {

class ComboBox : public QComboBox {
  public:
    explicit ComboBox(const QColor& arrowColor, QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
    // Without the focus the wheel goes on to the scrolling panel underneath.
    void wheelEvent(QWheelEvent* event) override;

  private:
    QColor arrowColor_;
};

}  // namespace tessaline

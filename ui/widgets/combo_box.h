// A drop-down that draws its arrow in the theme's colour: the style sheet that rounds the field
// would otherwise leave it without one.
#pragma once

#include <QColor>
#include <QComboBox>

namespace tessaline {

class ComboBox : public QComboBox {
  public:
    explicit ComboBox(const QColor& arrowColor, QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor arrowColor_;
};

}  // namespace tessaline

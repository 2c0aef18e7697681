#include "ui/widgets/combo_box.h"

#include <QPainter>
#include <QWheelEvent>

#include "ui/theme/icons.h"

namespace tessaline {
namespace {

constexpr int kArrowSize = 20;
// The arrow's distance from the field's trailing edge.
constexpr int kArrowInset = 8;

}  // namespace

ComboBox::ComboBox(const QColor& arrowColor, QWidget* parent)
    : QComboBox(parent), arrowColor_(arrowColor) {
    // Qt's default for drop-downs, WheelFocus, would let the wheel take the focus and the choice.
    setFocusPolicy(Qt::StrongFocus);
}

void ComboBox::wheelEvent(QWheelEvent* event) {
    if (hasFocus()) {
        QComboBox::wheelEvent(event);
        return;
    }
    event->ignore();
}

void ComboBox::paintEvent(QPaintEvent* event) {
    QComboBox::paintEvent(event);
    QPainter painter(this);
    const int y = (height() - kArrowSize) / 2;
    const int x = isRightToLeft() ? kArrowInset : width() - kArrowInset - kArrowSize;
    painter.drawPixmap(x, y, tintedPixmap(QStringLiteral("expand_more"), arrowColor_, kArrowSize));
}

}  // namespace tessaline

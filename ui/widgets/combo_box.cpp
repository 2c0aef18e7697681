#include "ui/widgets/combo_box.h"

#include <QPainter>
#include <QStyle>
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
    // With no entry chosen the field shows its placeholder, muted by the style sheet's
    // [unset="true"] rule like the placeholder of a text field. Empty to begin with; with a
    // placeholder set, Qt does not choose the first entry added.
    setProperty("unset", true);
    connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
        setProperty("unset", index < 0);
        style()->unpolish(this);
        style()->polish(this);
    });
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

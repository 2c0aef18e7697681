#include "ui/widgets/focus_order.h"

#include <QLayout>
#include <QScrollArea>

namespace tessaline {
namespace {

bool takesTabFocus(const QWidget* widget) {
    return (widget->focusPolicy() & Qt::TabFocus) && widget->isVisible() && widget->isEnabled();
}

void collect(QWidget* widget, QList<QWidget*>& order);

void collectLayout(QLayout* layout, QList<QWidget*>& order, QList<QWidget*>& placed) {
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (QWidget* child = item->widget()) {
            placed << child;
            collect(child, order);
        } else if (QLayout* inner = item->layout()) {
            collectLayout(inner, order, placed);
        }
    }
}

void collect(QWidget* widget, QList<QWidget*>& order) {
    if (widget->isHidden()) return;
    // A widget that takes the focus itself handles its own inner widgets (a combo box's line,
    // a spin box's buttons); a scrolling panel is only the frame of the widgets inside it.
    if (takesTabFocus(widget) && !widget->focusProxy() && !qobject_cast<QScrollArea*>(widget)) {
        order << widget;
        return;
    }
    QList<QWidget*> placed;
    if (QLayout* layout = widget->layout()) collectLayout(layout, order, placed);
    for (QObject* object : widget->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (child && !child->isWindow() && !placed.contains(child)) collect(child, order);
    }
}

}  // namespace

QList<QWidget*> focusOrder(QWidget* root) {
    QList<QWidget*> order;
    collect(root, order);
    order.removeOne(root);
    return order;
}

QWidget* nextInFocusOrder(QWidget* root, QWidget* current, bool forward) {
    const QList<QWidget*> order = focusOrder(root);
    const qsizetype at = order.indexOf(current);
    if (at < 0) return nullptr;
    const qsizetype step = forward ? 1 : order.size() - 1;
    return order.at((at + step) % order.size());
}

}  // namespace tessaline

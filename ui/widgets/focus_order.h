// The order in which Tab moves through a view: the order of its layouts, top to bottom and in
// reading order, whatever the order in which the widgets were made. Qt's own chain follows the
// order of creation, so a field made again after a file loads, or a header made again when the
// window narrows, would otherwise be reached last.
#pragma once

#include <QList>
#include <QWidget>

namespace tessaline {

// The widgets under root that Tab can reach now (visible, enabled, accepting the Tab focus), in
// the order of the layouts that hold them; widgets outside any layout follow their siblings.
QList<QWidget*> focusOrder(QWidget* root);

// The widget after (or before) current in focusOrder(root), wrapping around; null when root
// holds none or current is not among them.
QWidget* nextInFocusOrder(QWidget* root, QWidget* current, bool forward);

}  // namespace tessaline

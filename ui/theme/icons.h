// The outlined icons embedded as SVG (24 x 24, drawn black), painted in a chosen colour.
#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace tessaline {

// The icon of the name (such as "restart_alt") in the colour, for the given logical size,
// sharp on screens of any pixel ratio. A direction-bound icon (an arrow) is mirrored when
// mirrored is true, for right-to-left layouts.
QIcon tintedIcon(const QString& name, const QColor& color, int size = 24, bool mirrored = false);
QPixmap tintedPixmap(const QString& name, const QColor& color, int size, bool mirrored = false);

}  // namespace tessaline

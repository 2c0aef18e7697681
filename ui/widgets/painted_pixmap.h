// Small shapes drawn in code (dots, badges, the logo tile) as sharp pixmaps on any screen.
#pragma once

#include <QColor>
#include <QPainter>
#include <QPixmap>
#include <QSize>
#include <functional>

namespace tessaline {

// A transparent pixmap of size logical pixels at the device pixel ratio, filled by paint with a
// painter in logical coordinates that antialiases, draws no outlines and fills with fill.
QPixmap paintedPixmap(QSize size, qreal ratio, const QColor& fill,
                      const std::function<void(QPainter&)>& paint);

}  // namespace tessaline

/*
 * Allocates device pixels but paints in logical ones: 10 by 10 at ratio 1.5 gives 15 by 15.
 */
#include "ui/widgets/painted_pixmap.h"

namespace tessaline {

QPixmap paintedPixmap(QSize size, qreal ratio, const QColor& fill,
                      const std::function<void(QPainter&)>& paint) {
    QPixmap pixmap(qRound(size.width() * ratio), qRound(size.height() * ratio));
    pixmap.setDevicePixelRatio(ratio);
    // A new pixmap's pixels are undefined until filled.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    paint(painter);
    return pixmap;
}

}  // namespace tessaline

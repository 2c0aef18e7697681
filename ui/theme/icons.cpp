/*
 * Renders an embedded SVG into a transparent pixmap at device resolution, then recolours it
 * through its alpha.
 */
#include "ui/theme/icons.h"

#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>
#include <QTransform>

namespace tessaline {

QPixmap tintedPixmap(const QString& name, const QColor& color, int size, bool mirrored) {
    const qreal ratio = qApp != nullptr ? qApp->devicePixelRatio() : 1.0;
    // Device pixels: a size of 24 at ratio 1.5 gives a 36 x 36 pixmap.
    const int pixels = qRound(size * ratio);
    QPixmap pixmap(pixels, pixels);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(QStringLiteral(":/icons/%1.svg").arg(name));
    QPainter painter(&pixmap);
    // Maps x to pixels - x, so the flipped drawing lands back inside the pixmap.
    if (mirrored) painter.setTransform(QTransform(-1, 0, 0, 1, pixels, 0));
    renderer.render(&painter);
    // The SVG draws black; keep its shape and take the colour.
    painter.resetTransform();
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(pixmap.rect(), color);
    painter.end();
    // Set only after painting, which counts in device pixels; an earlier ratio would scale the
    // painter's coordinates too.
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

QIcon tintedIcon(const QString& name, const QColor& color, int size, bool mirrored) {
    QIcon icon(tintedPixmap(name, color, size, mirrored));
    return icon;
}

}  // namespace tessaline

#include "ui/results/severity_dot.h"

#include <QGuiApplication>
#include <QPainter>

#include "ui/widgets/painted_pixmap.h"

namespace tessaline {
namespace {

constexpr int kDotSize = 12;
constexpr int kDotDrop = 3;

}  // namespace

QLabel* severityDot(const QColor& color) {
    auto* label = new QLabel;
    label->setPixmap(paintedPixmap(
        {kDotSize, kDotSize}, qGuiApp->devicePixelRatio(), color,
        [](QPainter& painter) { painter.drawEllipse(QRectF(0, 0, kDotSize, kDotSize)); }));
    // Lowered by kDotDrop to sit on the middle of the title's first line.
    label->setFixedSize(kDotSize, kDotSize + kDotDrop);
    label->setAlignment(Qt::AlignBottom | Qt::AlignHCenter);
    return label;
}

}  // namespace tessaline

#include "ui/widgets/switch_button.h"

#include <QPainter>

namespace tessaline {
namespace {

// The track and the thumb's diameters off and on; the widget leaves room around the track for
// the focus ring and is as tall as the smallest button, so the switch is as easy to hit.
constexpr QSizeF kTrack(52, 32);
constexpr qreal kThumbOff = 16;
constexpr qreal kThumbOn = 24;
constexpr qreal kOutline = 2;
constexpr qreal kRingGap = 3;
constexpr QSize kSize(60, 48);
constexpr double kDisabledOpacity = 0.38;
constexpr double kHoverOpacity = 0.08;

}  // namespace

SwitchButton::SwitchButton(const AppColors& colors, QWidget* parent)
    : QAbstractButton(parent), colors_(colors) {
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAttribute(Qt::WA_Hover);
}

QSize SwitchButton::sizeHint() const { return kSize; }

void SwitchButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled()) painter.setOpacity(kDisabledOpacity);
    const QRectF track(QPointF((width() - kTrack.width()) / 2, (height() - kTrack.height()) / 2),
                       kTrack);
    const qreal radius = track.height() / 2;
    if (hasFocus()) {
        const QRectF ring = track.adjusted(-kRingGap, -kRingGap, kRingGap, kRingGap);
        painter.setPen(QPen(colors_.primary, kOutline));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(ring, ring.height() / 2, ring.height() / 2);
    }
    const bool on = isChecked();
    if (on) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colors_.primary);
        painter.drawRoundedRect(track, radius, radius);
    } else {
        const qreal inset = kOutline / 2;
        const QRectF inner = track.adjusted(inset, inset, -inset, -inset);
        painter.setPen(QPen(colors_.outline, kOutline));
        painter.setBrush(colors_.surfaceContainer);
        painter.drawRoundedRect(inner, inner.height() / 2, inner.height() / 2);
    }
    // The thumb's centre: a track's radius in from the end it sits at.
    const bool atRight = on != isRightToLeft();
    const QPointF centre(atRight ? track.right() - radius : track.left() + radius,
                         track.center().y());
    const qreal thumb = on ? kThumbOn : kThumbOff;
    if (underMouse() || isDown()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(withOpacity(colors_.onSurface, kHoverOpacity));
        painter.drawEllipse(centre, radius + 4, radius + 4);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(on ? colors_.onPrimary : colors_.outline);
    painter.drawEllipse(centre, thumb / 2, thumb / 2);
}

}  // namespace tessaline

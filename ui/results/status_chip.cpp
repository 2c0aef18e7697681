/*
 * Measures and paints a chip in free functions that share one font and one padding, so that a size
 * asked for beforehand matches what is painted later. paintStatusChip takes its size from
 * statusChipSize, and the widget adds only state: setStatus stores text and colour, sizeHint
 * measures that text, and paintEvent hands both over with the widget's own rect.
 */
#include "ui/results/status_chip.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <algorithm>
#include <cmath>

#include "ui/theme/app_theme.h"
#include "ui/theme/text_styles.h"

namespace tessaline {
namespace {

constexpr int kPaddingX = 8;
constexpr int kPaddingY = 2;
constexpr qreal kRadius = 6;
// The tint behind the text: enough to read as a chip, light enough for the text to stay clear.
constexpr double kFillOpacity = 0.14;

// The text's width rounded up, so that a chip of that width never cuts its text.
int textWidth(const QString& text) {
    return static_cast<int>(std::ceil(QFontMetricsF(statusChipFont()).horizontalAdvance(text)));
}

}  // namespace

QFont statusChipFont() { return textFont(TextStyle::bodySmall, 600); }

// Only the width is limited: a text 41 wide gives 41 + 2 * 8 = 57, or 50 when maxWidth is 50.
QSize statusChipSize(const QString& text, int maxWidth) {
    const int width = textWidth(text) + 2 * kPaddingX;
    return {std::min(width, maxWidth), QFontMetrics(statusChipFont()).height() + 2 * kPaddingY};
}

void paintStatusChip(QPainter& painter, const QRect& rect, const QString& text, const QColor& color,
                     Qt::LayoutDirection direction) {
    if (text.isEmpty()) return;
    const QSize size = statusChipSize(text, rect.width());
    const QRect chip = QStyle::visualRect(direction, rect, QRect(rect.topLeft(), size));
    const int room = chip.width() - 2 * kPaddingX;
    // Compared by the same rounded-up width the chip was sized with, so an unlimited chip has
    // exactly the room its text needs and is not elided.
    const QString shown =
        textWidth(text) <= room
            ? text
            : QFontMetrics(statusChipFont()).elidedText(text, Qt::ElideRight, room);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(color, kFillOpacity));
    painter.drawRoundedRect(QRectF(chip), kRadius, kRadius);
    painter.setPen(color);
    painter.setFont(statusChipFont());
    painter.drawText(chip, Qt::AlignCenter | Qt::TextDontClip, shown);
    painter.restore();
}

StatusChip::StatusChip(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("statusChip"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Stays hidden, even when its parent is shown, until setStatus brings a text.
    hide();
}

void StatusChip::setStatus(const QString& text, const QColor& color) {
    text_ = text;
    color_ = color;
    setAccessibleName(text);
    setVisible(!text.isEmpty());
    // The size hint follows the text, so the layout has to ask again; update() also covers a
    // change of colour alone.
    updateGeometry();
    update();
}

QSize StatusChip::sizeHint() const { return statusChipSize(text_); }

void StatusChip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintStatusChip(painter, rect(), text_, color_, layoutDirection());
}

}  // namespace tessaline

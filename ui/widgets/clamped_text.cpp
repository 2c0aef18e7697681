/*
 * Breaks text into a limited number of lines with QTextLayout and draws text in two kinds of
 * label. ClampedLabel calls clampedLines both for its height and for painting, with the same font
 * and limit, so at a given width the room asked for matches the lines drawn; nothing is cached in
 * between. FitLabel keeps one line and scales its font when painting. Both ignore the text's width
 * in their size policy, so a long text does not push its parent wider.
 */
#include "ui/widgets/clamped_text.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>

namespace tessaline {

QStringList clampedLines(const QString& text, const QFont& font, int width, int maxLines) {
    QStringList lines;
    if (text.isEmpty() || width <= 0 || maxLines <= 0) return lines;
    // Line feeds in a cell break its line, as they would in a spreadsheet.
    QString shown = text;
    // QTextLayout breaks a line at LineSeparator but not at a plain line feed. One character
    // replaces one, so positions stay the same.
    shown.replace(u'\n', QChar::LineSeparator);
    QTextLayout layout(shown, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(width);
        const int start = line.textStart();
        if (lines.size() + 1 == maxLines) {
            // The last shown line takes all the rest, cut with an ellipsis.
            const QString rest = shown.mid(start).simplified();
            // simplified() turns the remaining line separators into spaces, so the rest is
            // measured and cut as a single line. A rest that fits comes back without an ellipsis.
            lines.append(QFontMetrics(font).elidedText(rest, Qt::ElideRight, width));
            break;
        }
        lines.append(shown.mid(start, line.textLength()).trimmed());
    }
    layout.endLayout();
    return lines;
}

ClampedLabel::ClampedLabel(const QString& text, int maxLines, QWidget* parent)
    : QLabel(text, parent), maxLines_(maxLines) {
    QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QSize ClampedLabel::sizeHint() const {
    const int width = QFontMetrics(font()).horizontalAdvance(text());
    return {width, heightForWidth(width)};
}

// One line high and no minimum width, so a layout may narrow the label freely.
QSize ClampedLabel::minimumSizeHint() const { return {0, QFontMetrics(font()).height()}; }

int ClampedLabel::heightForWidth(int width) const {
    const auto lines = clampedLines(text(), font(), width, maxLines_);
    // Empty text or a width of 0 yields no lines; counting at least one keeps the label from
    // collapsing.
    return static_cast<int>(std::max<qsizetype>(1, lines.size())) *
           QFontMetrics(font()).lineSpacing();
}

void ClampedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    // The text keeps its own writing direction; only its place follows the layout's.
    painter.setLayoutDirection(text().isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    const QFontMetrics metrics(font());
    const auto lines = clampedLines(text(), font(), width(), maxLines_);
    // drawText takes the baseline, so the first line starts one ascent below the top.
    int y = metrics.ascent();
    for (const QString& line : lines) {
        const int advance = metrics.horizontalAdvance(line);
        const int x = (alignment() & Qt::AlignHCenter) ? (width() - advance) / 2
                      : isRightToLeft()                ? width() - advance
                                                       : 0;
        painter.drawText(x, y, line);
        y += metrics.lineSpacing();
    }
}

FitLabel::FitLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

QSize FitLabel::sizeHint() const {
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(text()), metrics.height()};
}

QSize FitLabel::minimumSizeHint() const { return {0, QFontMetrics(font()).height()}; }

void FitLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    QFont shown = font();
    const int natural = QFontMetrics(shown).horizontalAdvance(text());
    if (natural > width() && natural > 0) {
        // A text 200 wide in a label 150 wide gives 0.75, so a 16 pixel font is drawn at 12.
        const qreal scale = static_cast<qreal>(width()) / natural;
        // pixelSize() is -1 for a font set in points, so the size is scaled in the unit the font
        // uses.
        if (font().pixelSize() > 0)
            shown.setPixelSize(std::max(1, static_cast<int>(font().pixelSize() * scale)));
        else
            shown.setPointSizeF(std::max(1.0, font().pointSizeF() * scale));
    }
    painter.setFont(shown);
    painter.setLayoutDirection(text().isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    // AlignAbsolute stops the painter from swapping the side when the text's own direction, set
    // above, is right to left.
    const Qt::Alignment leading = isRightToLeft() ? Qt::AlignRight : Qt::AlignLeft;
    painter.drawText(rect(), static_cast<int>(leading | Qt::AlignAbsolute | Qt::AlignVCenter),
                     text());
}

}  // namespace tessaline

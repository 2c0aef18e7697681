// A pair's review status drawn as a small chip: its text in the status's colour on a light
// tint of it, in a rounded box. Drawn by the finding cards and the table's cells, which paint
// their own texts, and shown as a widget in the pair view.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

class QPainter;

namespace tessaline {

// The chip's font: the small text style, semi-bold.
QFont statusChipFont();

// The size of the chip for the text, at most maxWidth wide (the text is then cut with an
// ellipsis).
QSize statusChipSize(const QString& text, int maxWidth = QWIDGETSIZE_MAX);

// Draws the chip with its top-left corner at rect's, in rect's width at most; mirrored in a
// right-to-left direction, so that the chip starts at the leading edge of rect.
void paintStatusChip(QPainter& painter, const QRect& rect, const QString& text, const QColor& color,
                     Qt::LayoutDirection direction);

// The chip as a widget; hidden while its text is empty.
class StatusChip : public QWidget {
  public:
    explicit StatusChip(QWidget* parent = nullptr);

    void setStatus(const QString& text, const QColor& color);
    const QString& text() const { return text_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString text_;
    QColor color_;
};

}  // namespace tessaline

// Text cut to a number of lines: words wrap, and the last line that fits ends in an ellipsis
// when text remains. Shared by the labels and the table cells that show at most two lines.
#pragma once

#include <QFont>
#include <QLabel>
#include <QString>
#include <QStringList>

namespace tessaline {

// The lines the text takes in the width, at most maxLines of them.
QStringList clampedLines(const QString& text, const QFont& font, int width, int maxLines);

// A label showing its text in at most maxLines lines, cut with an ellipsis; text() keeps the
// whole text.
class ClampedLabel : public QLabel {
  public:
    ClampedLabel(const QString& text, int maxLines, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int maxLines_;
};

// A one-line label whose text shrinks to fit its width instead of wrapping or being cut.
class FitLabel : public QLabel {
  public:
    explicit FitLabel(const QString& text, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace tessaline

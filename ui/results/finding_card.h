// One finding as a card: a dot in its severity's colour, the title, the detail under it and the
// amount at the end of the line; under them the chip of the pair's review status, when it has
// one. A click picks the finding, a double-click or Enter (once clicked) opens it, and a right
// click, the Menu key or Shift+F10 asks for its menu; the card of the finding whose row is
// picked in the table is marked.
//
// The card draws its texts itself instead of holding a label for each: the panel shows up to
// 300 cards, and made of labels they took most of a second to build and lay out whenever the
// language or the theme changed.
#pragma once

#include <QFont>
#include <QFrame>
#include <functional>
#include <utility>
#include <vector>

#include "core/analysis_result.h"
#include "ui/context/app_context.h"

namespace tessaline {

class FindingCard : public QFrame {
  public:
    FindingCard(const AppContext& context, const Finding& finding, QWidget* parent = nullptr);

    std::function<void()> onPick;
    std::function<void()> onOpen;
    // Called with the place, on the screen, where the card's menu opens.
    std::function<void(const QPoint& at)> onMenu;

    void setPicked(bool picked);
    // The chip's text and colour (an empty text shows none) and the note, shown as the card's
    // tooltip.
    void setStatus(const QString& text, const QColor& color, const QString& note);

    // The texts shown: translated title and detail, the amount as it is.
    const QString& title() const { return title_; }
    const QString& detail() const { return detail_; }
    const QString& amount() const { return amount_; }
    const QString& status() const { return status_; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    // Where each part goes in a card of the given width, in left-to-right terms (mirrored when
    // drawn in a right-to-left layout).
    struct Parts {
        QRect dot;
        QRect title;
        QRect detail;
        QRect amount;
        QRect chip;
        int height = 0;
    };
    Parts partsFor(int width) const;

    QString title_;
    QString detail_;
    QString amount_;
    QString status_;
    QColor statusColor_;
    QColor dotColor_;
    QColor textColor_;
    QColor detailColor_;
    QFont titleFont_;
    QFont detailFont_;
    QFont amountFont_;
    // Each text's width on one line, and the heights of the last widths asked for.
    void measureLines();
    int titleWidth_ = 0;
    int detailWidth_ = 0;
    int amountWidth_ = 0;
    mutable std::vector<std::pair<int, int>> heights_;
};

}  // namespace tessaline

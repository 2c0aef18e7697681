#include "ui/results/finding_card.h"

#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <algorithm>

#include "ui/results/result_texts.h"
#include "ui/results/status_chip.h"
#include "ui/theme/status_palette.h"
#include "ui/theme/text_styles.h"

namespace tessaline {
namespace {

constexpr int kMarginX = 14;
constexpr int kMarginY = 12;
constexpr int kGap = 12;     // between the dot, the texts and the amount
constexpr int kLineGap = 4;  // between the title and the detail
constexpr int kChipGap = 8;  // between the texts and the status chip
constexpr int kDotSize = 12;
constexpr int kDotDrop = 3;       // sets the dot on the middle of the title's first line
constexpr int kTallest = 100000;  // a height no card reaches, for measuring wrapped text

// Never cut: the measured height is the lines' spacing, which a glyph may reach past.
constexpr int kWrap = Qt::TextWordWrap | Qt::TextDontClip;

// Laid out to wrap only when it is wider than the room: most titles and details fit on one line,
// and measuring wrapped text is what costs.
int wrappedHeight(const QFont& font, int width, const QString& text, int oneLineWidth) {
    if (text.isEmpty()) return 0;
    const QFontMetrics metrics(font);
    if (oneLineWidth <= width) return metrics.lineSpacing();
    return metrics.boundingRect(QRect(0, 0, std::max(width, 1), kTallest), kWrap, text).height();
}

}  // namespace

FindingCard::FindingCard(const AppContext& context, const Finding& finding, QWidget* parent)
    : QFrame(parent),
      title_(shownText(context.language, finding.title, finding.titleTemplate)),
      detail_(finding.detail.empty()
                  ? QString()
                  : shownText(context.language, finding.detail, finding.detailTemplate)),
      amount_(shownFigure(context.language, finding.amount)),
      dotColor_(severityColor(finding.severity, context.theme)),
      textColor_(context.theme.colors.onSurface),
      detailColor_(context.theme.colors.onSurfaceVariant),
      titleFont_(textFont(TextStyle::body, 600)),
      detailFont_(textFont(TextStyle::bodySmall)),
      amountFont_(textFont(TextStyle::body, 700)) {
    setObjectName(QStringLiteral("findingCard"));
    setProperty("role", QStringLiteral("card"));
    setAccessibleName(title_);
    setAccessibleDescription(detail_ + u' ' + amount_);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // Focus by a click only: a list of hundreds of cards stays out of the Tab order, and the
    // table holds the same pairs for the keyboard.
    setFocusPolicy(Qt::ClickFocus);
    measureLines();
}

void FindingCard::measureLines() {
    titleWidth_ = QFontMetrics(titleFont_).horizontalAdvance(title_);
    detailWidth_ = QFontMetrics(detailFont_).horizontalAdvance(detail_);
    amountWidth_ = QFontMetrics(amountFont_).horizontalAdvance(amount_);
    heights_.clear();
}

FindingCard::Parts FindingCard::partsFor(int width) const {
    Parts parts;
    const int amountWidth = amountWidth_;
    const int amountHeight = QFontMetrics(amountFont_).lineSpacing();
    const int textLeft = kMarginX + kDotSize + kGap;
    const int textWidth =
        std::max(1, width - textLeft - kMarginX - (amount_.isEmpty() ? 0 : amountWidth + kGap));
    const int titleHeight = wrappedHeight(titleFont_, textWidth, title_, titleWidth_);
    const int detailHeight = wrappedHeight(detailFont_, textWidth, detail_, detailWidth_);
    parts.dot = QRect(kMarginX, kMarginY + kDotDrop, kDotSize, kDotSize);
    parts.title = QRect(textLeft, kMarginY, textWidth, titleHeight);
    parts.detail = QRect(textLeft, kMarginY + titleHeight + kLineGap, textWidth, detailHeight);
    parts.amount = QRect(width - kMarginX - amountWidth, kMarginY, amountWidth, amountHeight);
    int texts = titleHeight + (detail_.isEmpty() ? 0 : kLineGap + detailHeight);
    if (!status_.isEmpty()) {
        const QSize chip = statusChipSize(status_, textWidth);
        parts.chip = QRect(QPoint(textLeft, kMarginY + texts + kChipGap), chip);
        texts += kChipGap + chip.height();
    }
    parts.height = kMarginY + std::max({texts, amountHeight, kDotSize + kDotDrop}) + kMarginY;
    return parts;
}

int FindingCard::heightForWidth(int width) const {
    for (const auto& [known, height] : heights_)
        if (known == width) return height;
    // The layouts ask for a few widths only (with and without the panel's scroll bar).
    constexpr std::size_t kWidthsKept = 4;
    if (heights_.size() == kWidthsKept) heights_.erase(heights_.begin());
    heights_.emplace_back(width, partsFor(width).height);
    return heights_.back().second;
}

// The height of one line of each text: the layouts take the real height from heightForWidth.
QSize FindingCard::sizeHint() const {
    constexpr int kPreferredWidth = 480;
    int texts = QFontMetrics(titleFont_).lineSpacing() +
                (detail_.isEmpty() ? 0 : kLineGap + QFontMetrics(detailFont_).lineSpacing());
    if (!status_.isEmpty()) texts += kChipGap + statusChipSize(status_).height();
    return {kPreferredWidth, kMarginY + std::max(texts, kDotSize + kDotDrop) + kMarginY};
}

QSize FindingCard::minimumSizeHint() const { return {0, 0}; }

void FindingCard::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);  // the card's box, from the style sheet
    const Parts parts = partsFor(width());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto place = [this](const QRect& rect) {
        return QStyle::visualRect(layoutDirection(), this->rect(), rect);
    };
    const int leading = QStyle::visualAlignment(layoutDirection(), Qt::AlignLeft);
    painter.setPen(Qt::NoPen);
    painter.setBrush(dotColor_);
    painter.drawEllipse(place(parts.dot));
    painter.setPen(textColor_);
    painter.setFont(titleFont_);
    painter.drawText(place(parts.title), leading | kWrap, title_);
    painter.setFont(amountFont_);
    painter.drawText(place(parts.amount), Qt::AlignCenter | Qt::TextDontClip, amount_);
    if (!detail_.isEmpty()) {
        painter.setPen(detailColor_);
        painter.setFont(detailFont_);
        painter.drawText(place(parts.detail), leading | kWrap, detail_);
    }
    if (!status_.isEmpty())
        paintStatusChip(painter, place(parts.chip), status_, statusColor_, layoutDirection());
}

// A new application font (another language's fallback families) changes the measures.
void FindingCard::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) measureLines();
    QFrame::changeEvent(event);
}

// The mark is a style rule on the property, which the style reads again only when told.
void FindingCard::setPicked(bool picked) {
    if (property("picked").toBool() == picked) return;
    setProperty("picked", picked);
    style()->unpolish(this);
    style()->polish(this);
}

void FindingCard::setStatus(const QString& text, const QColor& color, const QString& note) {
    if (text == status_ && color == statusColor_ && note == toolTip()) return;
    const bool resized = text.isEmpty() != status_.isEmpty() ||
                         statusChipSize(text).width() != statusChipSize(status_).width();
    status_ = text;
    statusColor_ = color;
    setToolTip(note);
    setAccessibleDescription(detail_ + u' ' + amount_ + (text.isEmpty() ? QString() : u' ' + text));
    if (resized) {
        heights_.clear();
        updateGeometry();
    }
    update();
}

void FindingCard::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && onPick) {
        onPick();
        return;
    }
    QFrame::mousePressEvent(event);
}

void FindingCard::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && onOpen) {
        onOpen();
        return;
    }
    QFrame::mouseDoubleClickEvent(event);
}

void FindingCard::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && onOpen) {
        onOpen();
        return;
    }
    const bool menuKey = event->key() == Qt::Key_Menu ||
                         (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier);
    if (menuKey && onMenu) {
        onMenu(mapToGlobal(rect().center()));
        return;
    }
    QFrame::keyPressEvent(event);
}

// The platform's menu request: a right click where it was made, the keyboard's (the Menu key)
// at the card's centre.
void FindingCard::contextMenuEvent(QContextMenuEvent* event) {
    if (!onMenu) {
        QFrame::contextMenuEvent(event);
        return;
    }
    onMenu(event->reason() == QContextMenuEvent::Mouse ? event->globalPos()
                                                       : mapToGlobal(rect().center()));
}

}  // namespace tessaline

/*
 * Shows a floating message over the window: showMessage() sets the text, place() sizes the bar to
 * it, and the one-shot timer hides it again. The running timer, not visibility, tells message()
 * whether a notice is current.
 */
#include "ui/shell/notice_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <algorithm>

#include "ui/context/app_context.h"
#include "ui/theme/text_styles.h"

namespace tessaline {
namespace {

constexpr int kMargin = 16;
constexpr int kMaxWidth = 560;

}  // namespace

NoticeBar::NoticeBar(QWidget* window) : QFrame(window), text_(new QLabel(this)) {
    setObjectName(QStringLiteral("noticeBar"));
    setProperty("role", QStringLiteral("notice"));
    text_->setObjectName(QStringLiteral("noticeText"));
    text_->setWordWrap(true);
    text_->setFont(textFont(TextStyle::body));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->addWidget(text_);
    hideTimer_.setSingleShot(true);
    hideTimer_.setInterval(kNoticeMilliseconds);
    connect(&hideTimer_, &QTimer::timeout, this, &QWidget::hide);
    hide();
}

void NoticeBar::showMessage(const QString& message) {
    // The text comes first because place() derives the height from it; start() restarts a running
    // timer, so a newer message gets the full time.
    text_->setText(message);
    place();
    show();
    raise();
    hideTimer_.start();
}

QString NoticeBar::message() const { return hideTimer_.isActive() ? text_->text() : QString(); }

void NoticeBar::place() {
    const QWidget* window = parentWidget();
    // A 360-pixel window gives min(560, 328) = 328 at x = 16; a 1200-pixel one gives 560 at x =
    // 320.
    const int width = std::min(kMaxWidth, window->width() - 2 * kMargin);
    const int height = heightForWidth(width) > 0 ? heightForWidth(width) : sizeHint().height();
    setGeometry((window->width() - width) / 2, window->height() - height - kMargin, width, height);
}

}  // namespace tessaline

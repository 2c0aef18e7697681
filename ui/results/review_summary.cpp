/*
 * Shows the review's state and, under it, a note with a button about the pairs marked not a
 * duplicate. refresh() takes counts made by its caller and sets only texts and visibility. The
 * button flips the controller's setting and leaves the widget as it is; the new wording comes with
 * the next refresh(). Until the first refresh() the widget stays hidden.
 */
#include "ui/results/review_summary.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/widgets/text_label.h"

namespace tessaline {
namespace {

// The part of reviewStateParts that counts the pairs marked not a duplicate.
constexpr std::string_view kDismissedPattern = "{count} dismissed";

// Compares the untranslated pattern, so it works in every language. The constant has to match the
// pattern in the parts letter for letter, or the button to hide the pairs again does not appear.
bool countsDismissed(const std::vector<FilledTemplate>& parts) {
    return std::any_of(parts.begin(), parts.end(), [](const FilledTemplate& part) {
        return part.textTemplate.pattern == kDismissedPattern;
    });
}

}  // namespace

ReviewSummary::ReviewSummary(const AppContext& context, QWidget* parent)
    : QWidget(parent),
      context_(context),
      state_(makeLabel(QString(), {TextStyle::body, 600})),
      dismissedLine_(new QWidget),
      dismissedText_(makeLabel(QString(), {TextStyle::bodySmall, 400, "muted"})),
      dismissedToggle_(new QPushButton) {
    setObjectName(QStringLiteral("reviewSummary"));
    state_->setObjectName(QStringLiteral("reviewState"));
    state_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    dismissedText_->setObjectName(QStringLiteral("dismissedNote"));
    dismissedToggle_->setObjectName(QStringLiteral("dismissedToggle"));
    connect(dismissedToggle_, &QPushButton::clicked, this, [this] {
        AppController& controller = context_.controller;
        controller.setShowDismissed(!controller.showDismissed());
    });
    // The note, then its button under it, as the offer of thorough checks has them.
    auto* line = new QVBoxLayout(dismissedLine_);
    line->setContentsMargins(0, 4, 0, 0);
    line->setSpacing(0);
    line->addWidget(dismissedText_);
    line->addWidget(dismissedToggle_, 0, Qt::AlignLeading);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(state_);
    layout->addWidget(dismissedLine_);
    hide();
}

void ReviewSummary::refresh(const ReviewCounts& review) {
    const AppController& controller = context_.controller;
    const std::vector<FilledTemplate>& parts = review.parts;
    const std::size_t hidden = review.hiddenDismissed;
    // A hidden count of 0 does not tell whether such pairs are shown or do not exist, so the
    // setting and the parts decide. With 3 hidden the button reads "Show them"; once they are
    // shown, the count is 0 and it reads "Hide them".
    const bool shownDismissed = hidden == 0 && controller.showDismissed() && countsDismissed(parts);
    state_->setText(shownReviewState(context_.language, parts));
    state_->setVisible(!parts.empty());
    if (hidden > 0) {
        dismissedText_->setText(context_.language.translate(
            QStringLiteral("Pairs marked not a duplicate, hidden: {count}"),
            {{QStringLiteral("count"), QString::number(hidden)}}));
        dismissedToggle_->setText(context_.text("Show them"));
    } else if (shownDismissed) {
        dismissedText_->setText(context_.text("Pairs marked not a duplicate are shown"));
        dismissedToggle_->setText(context_.text("Hide them"));
    }
    // When neither case applied, the line still holds its earlier texts and is hidden.
    dismissedLine_->setVisible(hidden > 0 || shownDismissed);
    setVisible(!parts.empty() || hidden > 0);
}

}  // namespace tessaline

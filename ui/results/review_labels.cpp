/*
 * Stateless helpers that turn a status, a decision or a filled template into text in the given
 * language, and a status into a colour of the given theme. Nothing is cached, so a caller has to
 * ask again after the language or theme changes.
 */
#include "ui/results/review_labels.h"

#include "results/review_columns.h"
#include "ui/context/app_context.h"
#include "ui/results/result_texts.h"

namespace tessaline {

QString statusLabel(const LanguageService& language, ReviewStatus status) {
    return language.translate(plainText(reviewStatusLabel(status)));
}

QString statusChipText(const LanguageService& language, const Decision* decision) {
    if (!decision || decision->status == ReviewStatus::open) return {};
    // A recovered decision without an amount falls back to the plain label, since the pattern
    // below needs a figure.
    if (decision->status != ReviewStatus::recovered || !decision->recoveredCents)
        return statusLabel(language, decision->status);
    return language.translate(
        QStringLiteral("Recovered {amount}"),
        {{QStringLiteral("amount"),
          shownFigure(language, recoveredAmountText(*decision->recoveredCents))}});
}

QColor statusColor(ReviewStatus status, const AppTheme& theme) {
    switch (status) {
        case ReviewStatus::confirmed:
            return theme.status.bad;
        case ReviewStatus::recovered:
            return theme.status.good;
        // Both leave the switch for the muted colour, which also serves any value outside the
        // enumerators.
        case ReviewStatus::dismissed:
        case ReviewStatus::open:
            break;
    }
    return theme.colors.onSurfaceVariant;
}

QString shownReviewState(const LanguageService& language,
                         const std::vector<FilledTemplate>& parts) {
    QStringList shown;
    for (const FilledTemplate& part : parts)
        shown << shownText(language, part.text, part.textTemplate);
    return shown.join(QStringLiteral(" \u00B7 "));
}

QString shownMessage(const LanguageService& language, const FilledTemplate& message) {
    return shownText(language, message.text, message.textTemplate);
}

}  // namespace tessaline

// The review's texts and colours as the results show them: a pair's status as a chip, the line
// that sums the review up, and the review store's messages, each translated through its English
// label or pattern. The exports keep the English texts.
#pragma once

#include <QColor>
#include <QString>
#include <cstddef>
#include <optional>
#include <vector>

#include "core/analysis_result.h"
#include "core/review_decisions.h"
#include "ui/languages/language_service.h"
#include "ui/theme/app_theme.h"

namespace tessaline {

// What the results panel's blocks read of the review at each redraw, counted once for all of
// them: counting walks the result's pairs.
struct ReviewCounts {
    std::vector<FilledTemplate> parts;  // reviewStateParts: empty while no pair has a decision
    std::size_t hiddenDismissed = 0;    // hiddenDismissedCount
    bool anyDecided() const { return !parts.empty(); }
};

// The status's label ("Confirmed duplicate", "Not a duplicate", ...) in the current language.
QString statusLabel(const LanguageService& language, ReviewStatus status);

// What a pair's chip reads: the status's label, and for a recovered pair the money that came
// back as the language writes it ("Recovered 1,290.50"); empty for an open pair, which shows
// no chip.
QString statusChipText(const LanguageService& language, const Decision* decision);

// The chip's colour: confirmed in the theme's colour for bad news, recovered in the one for
// good news, not a duplicate muted.
QColor statusColor(ReviewStatus status, const AppTheme& theme);

// reviewStateParts translated, joined by " · ".
QString shownReviewState(const LanguageService& language, const std::vector<FilledTemplate>& parts);

// A message made from one of the review store's patterns, in the current language.
QString shownMessage(const LanguageService& language, const FilledTemplate& message);

}  // namespace tessaline

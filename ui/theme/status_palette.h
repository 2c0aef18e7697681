// The status colours the results panel and the home screen use, and the colours of a finding's
// severity and of a metric's tone. Each theme carries its own palette.
#pragma once

#include <QColor>
#include <optional>

#include "core/analysis_result.h"

namespace tessaline {

struct AppTheme;

struct StatusPalette {
    QColor good;     // tone good; positive marks such as a loaded file's badge
    QColor bad;      // tone bad, severity high; the error banner
    QColor caution;  // tone warn, severity medium
};

StatusPalette lightStatusPalette();
StatusPalette darkStatusPalette();

// Each colour moved linearly from `from` towards `to` by fraction (0 gives from, 1 gives to),
// for a theme change drawn as an animation.
StatusPalette interpolate(const StatusPalette& from, const StatusPalette& to, double fraction);

// A severity's colour in the theme: high bad, medium caution, low the same blue in both
// themes, info the theme's muted text colour.
QColor severityColor(Severity severity, const AppTheme& theme);

// A tone's colour in the theme; none for neutral, which uses the normal text colour.
std::optional<QColor> toneColor(Tone tone, const AppTheme& theme);

}  // namespace tessaline

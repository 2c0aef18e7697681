// The two application themes, generated from one seed colour with a few roles fixed, and how
// they are applied to the widgets: a palette and one style sheet for the flat look (cards with
// radius 14 and a thin outline, buttons at least 48 x 48, outlined fields with radius 10).
#pragma once

#include <QColor>
#include <QPalette>
#include <QString>

#include "ui/theme/status_palette.h"

namespace tessaline {

// The error banner: the bad status colour at 8 % as its fill and at 40 % as its outline.
inline constexpr double kBannerFillOpacity = 0.08;
inline constexpr double kBannerLineOpacity = 0.40;

// The seed both themes are generated from.
inline const QColor kSeedColor{0x09, 0x9F, 0xD5};

// The colour roles the views use.
struct AppColors {
    QColor primary;
    QColor onPrimary;
    QColor primaryContainer;
    QColor onPrimaryContainer;
    QColor surface;           // cards
    QColor surfaceContainer;  // chips, hovered entries: a step off the surface
    QColor onSurface;         // normal text
    QColor onSurfaceVariant;  // muted text
    QColor outline;           // field outlines, secondary captions
    QColor outlineVariant;    // card outlines, dividers
    QColor error;
    QColor windowBackground;  // the window and the header bar
};

struct AppTheme {
    bool dark = false;
    AppColors colors;
    StatusPalette status;
};

AppTheme lightTheme();
AppTheme darkTheme();
inline AppTheme themeFor(bool dark) { return dark ? darkTheme() : lightTheme(); }

// The widget palette of the theme.
QPalette themePalette(const AppTheme& theme);

// The style sheet of the theme. Widgets take a look through the "role" property: "card",
// "chip", "outlined", "filled", "banner", "notice", "pageHeader".
QString themeStyleSheet(const AppTheme& theme);

// The colour with its alpha set to the fraction (0 to 1).
QColor withOpacity(QColor color, double fraction);

}  // namespace tessaline

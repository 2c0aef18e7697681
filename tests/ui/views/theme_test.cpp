/*
 * Pins the colours of the light and dark themes and the rules that pick among them. Fixed roles
 * and status palettes are compared with written-out hex values, while derived roles are only held
 * to a minimum contrast. Severities and tones are checked against the palette of the theme they
 * are given, and blending between palettes at both ends and the middle. The last tests cover how a
 * dark system is recognised, from the desktop portal's value or from a palette's lightness.
 */
#include <gtest/gtest.h>

#include "qt_printers.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/status_palette.h"
#include "ui/theme/system_color_scheme.h"

namespace tessaline {
namespace {

// QColor names are in lower case, so they are raised to match the expected values. The alpha is
// left out: two colours that differ only in opacity give the same text.
QString hex(const QColor& color) { return color.name(QColor::HexRgb).toUpper(); }

TEST(Theme, KeepsTheFixedRolesOfEachTheme) {
    const AppTheme light = lightTheme();
    const AppTheme dark = darkTheme();
    struct Case {
        const char* role;
        QColor shown;
        const char* expected;
    };
    const Case cases[] = {
        {"light primary", light.colors.primary, "#0681AE"},
        {"light on primary", light.colors.onPrimary, "#FFFFFF"},
        {"light surface", light.colors.surface, "#FFFFFF"},
        {"light on surface", light.colors.onSurface, "#0D1D23"},
        {"light error", light.colors.error, "#B4382A"},
        {"light window", light.colors.windowBackground, "#F4F9FB"},
        {"dark primary", dark.colors.primary, "#099FD5"},
        {"dark error", dark.colors.error, "#E5806F"},
        {"dark window", dark.colors.windowBackground, "#0B1418"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.role);
        EXPECT_EQ(hex(c.shown), QString::fromLatin1(c.expected));
    }
    EXPECT_FALSE(light.dark);
    EXPECT_TRUE(dark.dark);
}

TEST(Theme, DerivedRolesKeepTextReadableOnTheirSurfaces) {
    for (const AppTheme& theme : {lightTheme(), darkTheme()}) {
        SCOPED_TRACE(theme.dark ? "dark" : "light");
        const AppColors& c = theme.colors;
        // Lightness runs from 0 to 255, and the absolute difference serves both themes, whichever
        // of text and surface is the lighter. In the light theme #0D1D23 has a lightness of 24 and
        // the white surface 255, a gap of 231.
        const int gap = std::abs(c.onSurface.lightness() - c.surface.lightness());
        EXPECT_GT(gap, 150);
        EXPECT_GT(std::abs(c.onSurfaceVariant.lightness() - c.surface.lightness()), 90);
        EXPECT_GT(std::abs(c.onPrimaryContainer.lightness() - c.primaryContainer.lightness()), 90);
    }
}

TEST(Theme, EachThemeCarriesItsStatusPalette) {
    EXPECT_EQ(hex(lightTheme().status.good), QStringLiteral("#0F7A4D"));
    EXPECT_EQ(hex(lightTheme().status.bad), QStringLiteral("#B4382A"));
    EXPECT_EQ(hex(lightTheme().status.caution), QStringLiteral("#8A5A00"));
    EXPECT_EQ(hex(darkTheme().status.good), QStringLiteral("#4ADE9A"));
    EXPECT_EQ(hex(darkTheme().status.bad), QStringLiteral("#FF8A7A"));
    EXPECT_EQ(hex(darkTheme().status.caution), QStringLiteral("#F2B84B"));
}

TEST(Theme, SeverityAndToneColours) {
    for (const AppTheme& theme : {lightTheme(), darkTheme()}) {
        SCOPED_TRACE(theme.dark ? "dark" : "light");
        EXPECT_EQ(severityColor(Severity::high, theme), theme.status.bad);
        EXPECT_EQ(severityColor(Severity::medium, theme), theme.status.caution);
        // Low severity has the same colour in both themes; it equals the light theme's primary,
        // not the dark one's #099FD5.
        EXPECT_EQ(hex(severityColor(Severity::low, theme)), QStringLiteral("#0681AE"));
        EXPECT_EQ(severityColor(Severity::info, theme), theme.colors.onSurfaceVariant);
        // A neutral tone has no colour of its own, so callers have to handle nullopt.
        EXPECT_EQ(toneColor(Tone::neutral, theme), std::nullopt);
        EXPECT_EQ(toneColor(Tone::good, theme), theme.status.good);
        EXPECT_EQ(toneColor(Tone::warn, theme), theme.status.caution);
        EXPECT_EQ(toneColor(Tone::bad, theme), theme.status.bad);
    }
}

TEST(Theme, StatusPalettesInterpolateLinearly) {
    const StatusPalette light = lightStatusPalette();
    const StatusPalette dark = darkStatusPalette();
    EXPECT_EQ(interpolate(light, dark, 0.0).bad.rgb(), light.bad.rgb());
    EXPECT_EQ(interpolate(light, dark, 1.0).good.rgb(), dark.good.rgb());
    const QColor half = interpolate(light, dark, 0.5).caution;  // #8A5A00 to #F2B84B
    // Red is (138 + 242) / 2 = 190 and green (90 + 184) / 2 = 137. Blue is 37.5, which the integer
    // division cuts to 37, so a tolerance of 1 accepts rounding either way.
    EXPECT_NEAR(half.red(), (0x8A + 0xF2) / 2, 1);
    EXPECT_NEAR(half.green(), (0x5A + 0xB8) / 2, 1);
    EXPECT_NEAR(half.blue(), (0x00 + 0x4B) / 2, 1);
}

TEST(SystemColorScheme, ReadsThePortalValue) {
    struct Case {
        uint value;
        std::optional<bool> dark;
    };
    // Only 1 and 2 state a preference, dark and light. Zero means none, and an unknown value such
    // as 7 is treated the same way instead of being guessed at.
    for (const Case& c :
         {Case{0, std::nullopt}, Case{1, true}, Case{2, false}, Case{7, std::nullopt}}) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(darkFromPortalValue(c.value), c.dark);
    }
}

TEST(SystemColorScheme, FallsBackOnThePaletteLightness) {
    // The themes' own palettes serve as samples, so each theme has to be recognised as what it is.
    EXPECT_FALSE(paletteLooksDark(themePalette(lightTheme())));
    EXPECT_TRUE(paletteLooksDark(themePalette(darkTheme())));
}

}  // namespace
}  // namespace tessaline

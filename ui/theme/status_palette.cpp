/*
 * Holds the status colours of both themes, blends two such palettes, and picks a theme's colour
 * for a severity or a tone. The lookups read the theme they are given, so a blended palette stored
 * in an AppTheme reaches them with no further step. Values without a status colour leave the
 * switch and meet the return below it.
 */
#include "ui/theme/status_palette.h"

#include "ui/theme/app_theme.h"

namespace tessaline {
namespace {

// The low severity keeps one blue in both themes: it reads on light and dark surfaces alike.
const QColor kLowSeverity(0x06, 0x81, 0xAE);

// Works on float channels, alpha included: red 0x0F to 0x4A at 0.5 gives 44.5 / 255. The fraction
// is not clamped, so callers keep it within 0 to 1.
QColor mix(const QColor& from, const QColor& to, double fraction) {
    const auto channel = [&](float a, float b) {
        return static_cast<float>(a + (b - a) * fraction);
    };
    return QColor::fromRgbF(channel(from.redF(), to.redF()), channel(from.greenF(), to.greenF()),
                            channel(from.blueF(), to.blueF()), channel(from.alphaF(), to.alphaF()));
}

}  // namespace

StatusPalette lightStatusPalette() {
    // Filled by position as good, bad, caution; all three are QColor, so a swapped pair would
    // still compile.
    return {QColor(0x0F, 0x7A, 0x4D), QColor(0xB4, 0x38, 0x2A), QColor(0x8A, 0x5A, 0x00)};
}

StatusPalette darkStatusPalette() {
    return {QColor(0x4A, 0xDE, 0x9A), QColor(0xFF, 0x8A, 0x7A), QColor(0xF2, 0xB8, 0x4B)};
}

StatusPalette interpolate(const StatusPalette& from, const StatusPalette& to, double fraction) {
    return {mix(from.good, to.good, fraction), mix(from.bad, to.bad, fraction),
            mix(from.caution, to.caution, fraction)};
}

QColor severityColor(Severity severity, const AppTheme& theme) {
    switch (severity) {
        case Severity::high:
            return theme.status.bad;
        case Severity::medium:
            return theme.status.caution;
        case Severity::low:
            return kLowSeverity;
        case Severity::info:
            break;
    }
    return theme.colors.onSurfaceVariant;
}

std::optional<QColor> toneColor(Tone tone, const AppTheme& theme) {
    switch (tone) {
        case Tone::good:
            return theme.status.good;
        case Tone::warn:
            return theme.status.caution;
        case Tone::bad:
            return theme.status.bad;
        case Tone::neutral:
            break;
    }
    return std::nullopt;
}

}  // namespace tessaline

/*
 * Turns a seed colour and a few fixed colours into what the widgets need for light or dark.
 * lightTheme() and darkTheme() fill the same set of colour roles; themePalette() maps those roles
 * to Qt's palette and themeStyleSheet() writes them into a style sheet template. A theme is a
 * plain value, so a switch means making a new one and applying both results, as
 * MainView::setDarkTheme() does.
 */
#include "ui/theme/app_theme.h"

#include "ui/theme/tonal_palette.h"

namespace tessaline {
namespace {

// Chroma of the derived palettes: colourful for the primary roles, nearly grey for surfaces
// and text, a little more for the muted text and outlines so they keep the seed's tint.
constexpr double kPrimaryChroma = 48.0;
constexpr double kNeutralChroma = 4.0;
constexpr double kNeutralVariantChroma = 8.0;

// Opacity of a disabled control's text and fill in the design language.
constexpr double kDisabledTextOpacity = 0.38;
// This and the hover tint are mixed from onSurface, so the same fraction darkens a light surface
// and lightens a dark one.
constexpr double kDisabledFillOpacity = 0.12;
constexpr double kHoverOpacity = 0.08;

// Three palettes grown from one seed that differ only in chroma. Each member needs its
// initialiser, since both themes declare a const Palettes without a value.
struct Palettes {
    TonalPalette primary{kSeedColor, kPrimaryChroma};
    TonalPalette neutral{kSeedColor, kNeutralChroma};
    TonalPalette neutralVariant{kSeedColor, kNeutralVariantChroma};
};

// Writes a colour in the style sheet's rgba() form with three decimals of alpha: onSurface of the
// light theme at 0.12 becomes "rgba(13,29,35,0.120)". QString::number() writes a point whatever
// the locale, which matters because MainView sets a default locale for each language.
QString css(const QColor& color) {
    return QStringLiteral("rgba(%1,%2,%3,%4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(QString::number(color.alphaF(), 'f', 3));
}

}  // namespace

// Takes the colour by value, so the caller's stays as it was. The fraction, 0 to 1, replaces the
// alpha already there instead of multiplying it.
QColor withOpacity(QColor color, double fraction) {
    color.setAlphaF(static_cast<float>(fraction));
    return color;
}

// Several roles come in pairs, a fill and the colour drawn on it, and a pair must be changed
// together to stay readable: primaryContainer is tone 90 with text at tone 10. Fixed values stand
// beside derived tones, so changing the seed shifts only the latter.
AppTheme lightTheme() {
    const Palettes palettes;
    AppColors colors;
    colors.primary = QColor(0x06, 0x81, 0xAE);
    colors.onPrimary = QColor(0xFF, 0xFF, 0xFF);
    colors.primaryContainer = palettes.primary.tone(90);
    colors.onPrimaryContainer = palettes.primary.tone(10);
    colors.surface = QColor(0xFF, 0xFF, 0xFF);
    colors.surfaceContainer = palettes.neutral.tone(94);
    colors.onSurface = QColor(0x0D, 0x1D, 0x23);
    colors.onSurfaceVariant = palettes.neutralVariant.tone(30);
    colors.outline = palettes.neutralVariant.tone(50);
    colors.outlineVariant = palettes.neutralVariant.tone(85);
    colors.error = QColor(0xB4, 0x38, 0x2A);
    colors.windowBackground = QColor(0xF4, 0xF9, 0xFB);
    return {false, colors, lightStatusPalette()};
}

// Mirrors lightTheme() with tones from the other end: the primary container drops from 90 to 30
// and its text rises from 10 to 90. Both functions must set the same roles, or one theme would
// leave a role at its default.
AppTheme darkTheme() {
    const Palettes palettes;
    AppColors colors;
    colors.primary = QColor(0x09, 0x9F, 0xD5);
    colors.onPrimary = palettes.primary.tone(20);
    colors.primaryContainer = palettes.primary.tone(30);
    colors.onPrimaryContainer = palettes.primary.tone(90);
    // A step above the window background, so cards stand off it in the dark as well.
    colors.surface = palettes.neutral.tone(10);
    colors.surfaceContainer = palettes.neutral.tone(17);
    colors.onSurface = palettes.neutral.tone(90);
    colors.onSurfaceVariant = palettes.neutralVariant.tone(80);
    colors.outline = palettes.neutralVariant.tone(60);
    // Lines fade towards the background, so the fainter outlineVariant has the lower tone here, 30
    // against 60, where the light theme gives it the higher one, 85 against 50.
    colors.outlineVariant = palettes.neutralVariant.tone(30);
    colors.error = QColor(0xE5, 0x80, 0x6F);
    colors.windowBackground = QColor(0x0B, 0x14, 0x18);
    return {true, colors, darkStatusPalette()};
}

QPalette themePalette(const AppTheme& theme) {
    const AppColors& c = theme.colors;
    QPalette palette;
    palette.setColor(QPalette::Window, c.windowBackground);
    palette.setColor(QPalette::WindowText, c.onSurface);
    palette.setColor(QPalette::Base, c.surface);
    palette.setColor(QPalette::AlternateBase, c.surfaceContainer);
    palette.setColor(QPalette::Text, c.onSurface);
    palette.setColor(QPalette::PlaceholderText, c.onSurfaceVariant);
    palette.setColor(QPalette::Button, c.surface);
    palette.setColor(QPalette::ButtonText, c.onSurface);
    palette.setColor(QPalette::BrightText, c.onPrimary);
    palette.setColor(QPalette::Highlight, c.primary);
    palette.setColor(QPalette::HighlightedText, c.onPrimary);
    palette.setColor(QPalette::Link, c.primary);
    palette.setColor(QPalette::ToolTipBase, c.onSurface);
    palette.setColor(QPalette::ToolTipText, c.surface);
    palette.setColor(QPalette::Light, c.surface);
    palette.setColor(QPalette::Midlight, c.surfaceContainer);
    palette.setColor(QPalette::Mid, c.outlineVariant);
    palette.setColor(QPalette::Dark, c.outline);
    palette.setColor(QPalette::Shadow, c.onSurface);
    // setColor() without a group sets all groups, the disabled one too, so these fainter texts
    // must come after the general ones.
    const QColor disabledText = withOpacity(c.onSurface, kDisabledTextOpacity);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, disabledText);
    return palette;
}

// Fills the template below with the theme's colours. Many rules pick widgets by dynamic properties
// set on them in code, such as role; Qt matches these when it polishes a widget, so a property
// changed later needs a fresh polish to show.
QString themeStyleSheet(const AppTheme& theme) {
    const AppColors& c = theme.colors;
    const QColor disabledFill = withOpacity(c.onSurface, kDisabledFillOpacity);
    const QColor disabledText = withOpacity(c.onSurface, kDisabledTextOpacity);
    const QColor hover = withOpacity(c.onSurface, kHoverOpacity);
    // Focus rules trade padding for border so the text does not shift sideways: a plain button
    // goes from 0 + 16 to 2 + 14, a filled one to 3 + 13, an outlined one from 1 + 16 to 2 + 15
    // and a chip from 1 + 12 to 2 + 11. Their place matters: a role and a state weigh the same in
    // a selector, so QPushButton:focus wins over the outlined border only by standing later.
    QString sheet = QStringLiteral(R"(
QWidget[role="window"], QWidget[role="pageHeader"] { background: @window; }
QScrollArea, QScrollArea > QWidget > QWidget[role="column"] { background: transparent; border: none; }
QFrame[role="card"] { background: @surface; border: 1px solid @outlineVariant; border-radius: 14px; }
QFrame#findingCard[picked="true"] { border: 2px solid @primary; }
QFrame[role="divider"] { background: @outlineVariant; border: none; }
QLabel { color: @onSurface; background: transparent; }
QLabel[tone="muted"] { color: @onSurfaceVariant; }
QLabel[tone="outline"] { color: @outline; }
QPushButton { min-height: 48px; min-width: 48px; border-radius: 10px; padding: 0 16px;
              background: transparent; color: @primary; border: none; font-weight: 600;
              icon-size: 18px; }
QPushButton:hover { background: @hover; }
QPushButton:disabled { color: @disabledText; }
QPushButton[role="filled"] { background: @primary; color: @onPrimary; icon-size: 20px; }
QPushButton[role="filled"]:disabled { background: @disabledFill; color: @disabledText; }
QPushButton[role="outlined"] { border: 1px solid @outline; }
QPushButton[role="chip"] { min-height: 32px; max-height: 32px; min-width: 0; padding: 0 12px;
                           border: 1px solid @outline; border-radius: 8px; color: @onSurfaceVariant; }
QPushButton[role="chip"]:checked { background: @primaryContainer; color: @onPrimaryContainer;
                                   border-color: @primaryContainer; }
QToolButton { min-width: 48px; min-height: 48px; border-radius: 10px; border: none;
              background: transparent; color: @onSurface; icon-size: 24px; }
QToolButton:hover { background: @hover; }
QToolButton::menu-indicator { image: none; width: 0; }
QPushButton:focus { border: 2px solid @primary; padding: 0 14px; }
QToolButton:focus { border: 2px solid @primary; }
QPushButton[role="outlined"]:focus { padding: 0 15px; }
QPushButton[role="filled"]:focus { border: 3px solid @focusRing; padding: 0 13px; }
QPushButton[role="chip"]:focus { border: 2px solid @primary; padding: 0 11px; }
QLineEdit, QComboBox { border: 1px solid @outline; border-radius: 10px; padding: 0 12px;
                       min-height: 46px; background: @surface; color: @onSurface;
                       selection-background-color: @primary; selection-color: @onPrimary; }
QLineEdit:focus, QComboBox:focus { border: 2px solid @primary; padding: 0 11px; }
QComboBox[unset="true"] { color: @onSurfaceVariant; }
QComboBox::drop-down { border: none; width: 32px; }
QComboBox::down-arrow { image: none; }
QFrame[role="field"] { border: 1px solid @outline; border-radius: 10px; background: @surface; }
QFrame[role="field"] QLineEdit { border: none; padding: 0; min-height: 34px; background: transparent; }
QComboBox QAbstractItemView { background: @surface; color: @onSurface; border: 1px solid @outlineVariant;
                              selection-background-color: @surfaceContainer; selection-color: @onSurface;
                              outline: none; }
QProgressBar { border: none; border-radius: 2px; background: @primaryContainer;
               min-height: 4px; max-height: 4px; }
QProgressBar::chunk { background: @primary; border-radius: 2px; }
QFrame[role="banner"] { background: @bannerFill; border: 1px solid @bannerLine; border-radius: 10px; }
QFrame[role="notice"] { background: @onSurface; border-radius: 8px; }
QFrame[role="notice"] QLabel { color: @surface; }
QTableView { background: @surface; color: @onSurface; border: 1px solid @outlineVariant;
             gridline-color: @outlineVariant; }
QHeaderView::section { background: @surfaceContainer; color: @onSurface; border: none;
                       border-right: 1px solid @outlineVariant; border-bottom: 1px solid @outlineVariant;
                       padding: 6px 8px; font-weight: 700; }
QMenu { background: @surface; color: @onSurface; border: 1px solid @outlineVariant; padding: 4px; }
QMenu::item { padding: 10px 24px 10px 32px; }
QMenu::item:selected { background: @surfaceContainer; }
QToolTip { background: @onSurface; color: @surface; border: none; padding: 4px 8px; }
QScrollBar:vertical { background: transparent; width: 10px; margin: 0; }
QScrollBar:horizontal { background: transparent; height: 10px; margin: 0; }
QScrollBar::handle { background: @outlineVariant; border-radius: 4px; min-height: 24px; min-width: 24px; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }
QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }
)");
    // Longer names first, so no name is replaced inside a longer one.
    const std::pair<const char*, QColor> colours[] = {
        {"@onPrimaryContainer", c.onPrimaryContainer},
        {"@primaryContainer", c.primaryContainer},
        {"@surfaceContainer", c.surfaceContainer},
        {"@onSurfaceVariant", c.onSurfaceVariant},
        {"@outlineVariant", c.outlineVariant},
        {"@disabledFill", disabledFill},
        {"@disabledText", disabledText},
        {"@focusRing", c.onSurface},
        {"@bannerFill", withOpacity(theme.status.bad, kBannerFillOpacity)},
        {"@bannerLine", withOpacity(theme.status.bad, kBannerLineOpacity)},
        {"@onSurface", c.onSurface},
        {"@onPrimary", c.onPrimary},
        {"@primary", c.primary},
        {"@surface", c.surface},
        {"@outline", c.outline},
        {"@window", c.windowBackground},
        {"@hover", hover},
    };
    // Each pass replaces one name everywhere. Were @primary first, @primaryContainer would turn
    // into "rgba(6,129,174,1.000)Container" in the light theme, which no later pass repairs. A
    // placeholder added to the template needs an entry in the table, or it stays in the sheet as
    // it is.
    for (const auto& [name, colour] : colours) sheet.replace(QLatin1String(name), css(colour));
    return sheet;
}

}  // namespace tessaline

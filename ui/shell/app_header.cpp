/*
 * Assembles the bar once, in the constructor, from left to right in a left-to-right layout: logo
 * tile, title lines, update button, language menu, then the actions. The helpers build their parts
 * from the context and the action list, and the row's layout gives them their parent. Labels,
 * tints and the logo's pixel ratio are read during construction, and the header keeps no members
 * to change them by later.
 */
#include "ui/shell/app_header.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/shell/language_menu.h"
#include "ui/shell/update_button.h"
#include "ui/theme/icons.h"
#include "ui/theme/text_styles.h"
#include "ui/widgets/clamped_text.h"
#include "ui/widgets/painted_pixmap.h"
#include "ui/widgets/text_label.h"

namespace tessaline {
namespace {

constexpr int kLogoSize = 32;
constexpr int kLogoRadius = 8;
constexpr int kLogoIconSize = 20;
const QColor kLogoFill(0x06, 0x81, 0xAE);

QLabel* logoTile(const AppContext& context) {
    // Without a window to ask, the tile is painted at a ratio of 1.
    const qreal ratio = context.window ? context.window->devicePixelRatioF() : 1.0;
    const QPixmap icon =
        tintedPixmap(plainText(context.controller.tool().icon), Qt::white, kLogoIconSize);
    auto* label = new QLabel;
    label->setObjectName(QStringLiteral("logoTile"));
    label->setPixmap(
        paintedPixmap({kLogoSize, kLogoSize}, ratio, kLogoFill, [&](QPainter& painter) {
            painter.drawRoundedRect(QRectF(0, 0, kLogoSize, kLogoSize), kLogoRadius, kLogoRadius);
            // Centres the icon: (32 - 20) / 2 leaves 6 pixels on each side.
            const int inset = (kLogoSize - kLogoIconSize) / 2;
            painter.drawPixmap(inset, inset, icon);
        }));
    label->setFixedSize(kLogoSize, kLogoSize);
    return label;
}

QWidget* titleLines(const AppContext& context) {
    auto* lines = new QWidget;
    auto* layout = new QVBoxLayout(lines);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* name = new ClampedLabel(plainText(context.controller.tool().name), 1);
    name->setObjectName(QStringLiteral("productName"));
    name->setFont(textFont(TextStyle::titleMedium, 700));
    auto* maker =
        makeLabel(QStringLiteral("by Kelvora"), {TextStyle::labelSmall, 400, "outline", false});
    maker->setObjectName(QStringLiteral("makerLine"));
    layout->addWidget(name);
    layout->addWidget(maker);
    return lines;
}

// The menu is a child of the button and is deleted with it. Action icons are not used here: an
// entry shows the long label, or the short one when there is none.
QToolButton* moreMenu(const AppContext& context, const std::vector<HeaderAction>& actions,
                      QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QStringLiteral("moreButton"));
    button->setToolTip(context.text("More"));
    button->setIcon(tintedIcon(QStringLiteral("more_vert"), context.theme.colors.onSurface));
    // A click opens the menu at once, as the button has no action of its own.
    button->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(button);
    menu->setObjectName(QStringLiteral("moreMenu"));
    for (const HeaderAction& action : actions)
        menu->addAction(action.longLabel.value_or(action.label), action.callback);
    button->setMenu(menu);
    return button;
}

// The connection keeps its own copy of the callback, so the action may go once the button is
// built, but whatever the callback refers to must live as long as the button can be clicked. The
// callback must not be empty: calling an empty std::function throws.
QWidget* actionButton(const AppContext& context, const HeaderAction& action) {
    if (action.icon) {
        auto* button = new QToolButton;
        button->setObjectName(QStringLiteral("headerAction"));
        // An icon button shows no text, so the label goes to the tooltip and to screen readers.
        button->setToolTip(action.label);
        button->setAccessibleName(action.label);
        button->setIcon(tintedIcon(*action.icon, context.theme.colors.onSurface));
        QObject::connect(button, &QToolButton::clicked, action.callback);
        return button;
    }
    auto* button = new QPushButton(action.label);
    button->setObjectName(QStringLiteral("headerAction"));
    QObject::connect(button, &QPushButton::clicked, action.callback);
    return button;
}

}  // namespace

AppHeader::AppHeader(const AppContext& context, std::vector<HeaderAction> actions, bool wide,
                     QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("appHeader"));
    setProperty("role", QStringLiteral("pageHeader"));
    // A QWidget subclass does not paint a style sheet's background by itself; this attribute makes
    // it do so.
    setAttribute(Qt::WA_StyledBackground);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 8, 8, 8);
    layout->setSpacing(0);
    layout->addWidget(logoTile(context));
    layout->addSpacing(12);
    // The only part with a stretch: it takes the spare width and so pushes the buttons to the far
    // end.
    layout->addWidget(titleLines(context), 1);
    layout->addWidget(new UpdateButton(context));
    layout->addWidget(new LanguageMenu(context));
    if (wide) {
        for (const HeaderAction& action : actions) layout->addWidget(actionButton(context, action));
    } else {
        layout->addWidget(moreMenu(context, actions, this));
    }
}

}  // namespace tessaline

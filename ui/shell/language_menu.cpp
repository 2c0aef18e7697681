#include "ui/shell/language_menu.h"

#include <QActionGroup>
#include <QMenu>

#include "ui/languages/languages.h"
#include "ui/theme/icons.h"

namespace tessaline {

LanguageMenu::LanguageMenu(const AppContext& context, QWidget* parent) : QToolButton(parent) {
    setObjectName(QStringLiteral("languageMenu"));
    setVisible(context.language.menuEnabled());
    setToolTip(context.text("Language"));
    setIcon(tintedIcon(QStringLiteral("translate"), context.theme.colors.onSurface));
    setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(this);
    auto* group = new QActionGroup(menu);
    LanguageService& language = context.language;
    for (const Language& entry : supportedLanguages()) {
        const QString code = plainText(entry.code);
        QAction* action = menu->addAction(plainText(entry.nativeName));
        action->setCheckable(true);
        action->setChecked(code == language.currentLanguage());
        action->setData(code);
        group->addAction(action);
        // The view is rebuilt when the language changes; queued, so that the menu that sent
        // the choice is not destroyed inside its own signal.
        connect(
            action, &QAction::triggered, &language,
            [&language, code] { language.setLanguage(code); }, Qt::QueuedConnection);
    }
    setMenu(menu);
}

}  // namespace tessaline

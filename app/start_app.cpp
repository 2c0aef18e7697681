/*
 * Builds the objects of one run as locals of a single function, then hands control to the event
 * loop. Each is declared after those it is given, so destruction runs the other way and the window
 * goes before the controller, dialogs and update checker it was given.
 */
#include "app/start_app.h"

#include <QApplication>

#include "core/controller/make_task_runner.h"
#include "ui/event_loop_post.h"
#include "ui/files/file_dialogs.h"
#include "ui/languages/language_service.h"
#include "ui/languages/settings_store.h"
#include "ui/shell/app_window.h"
#include "ui/theme/system_color_scheme.h"
#include "ui/theme/text_styles.h"
#include "ui/update/qt_http_client.h"
#include "ui/update/update_checker.h"

namespace tessaline {

int runApplication(int argc, char** argv) {
    QApplication application(argc, argv);
    // One look on every platform: the theme draws every control itself.
    QApplication::setStyle(QStringLiteral("Fusion"));
    installInterfaceFonts();

    SettingsStore store;
    LanguageService language;
    language.start(&store, systemPreferredLocales());

    const auto runner = makeTaskRunner(postToQtEventLoop());
    AppController controller(*runner);

    QtHttpClient http;
    UpdateChecker updates(http);
    PlatformFileDialogs dialogs;
    SystemColorScheme colorScheme;
    AppWindow window(controller, language, dialogs, &updates, colorScheme.isDark());
    // The window was built with the scheme as it stood; this passes on later changes.
    QObject::connect(&colorScheme, &SystemColorScheme::changed, &window, &AppWindow::setDarkTheme);
    window.show();
    return QApplication::exec();
}

}  // namespace tessaline

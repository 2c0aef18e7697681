// What every view of the application is built with: the one controller, the language service,
// the platform dialogs, the notice at the bottom of the window, the run flow and the current
// theme. The
// window owns it and outlives every view; views are rebuilt when the language or the theme
// changes, so they read the theme once, when built.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <string_view>

#include "session/app_controller.h"
#include "ui/files/file_dialogs.h"
#include "ui/languages/language_service.h"
#include "ui/theme/app_theme.h"

namespace tessaline {

class UpdateChecker;
class UrlOpener;

// How long a brief notice stays at the bottom of the window.
inline constexpr int kNoticeMilliseconds = 4000;

struct AppContext {
    AppController& controller;
    LanguageService& language;
    FileDialogs& dialogs;
    // Shows a brief notice at the bottom of the window for kNoticeMilliseconds.
    std::function<void(const QString& message)> showNotice;
    // The top-level window: the parent of every dialog, alive for the whole run.
    QPointer<QWidget> window;
    AppTheme theme;
    // The run's update check; null where none is made (tests, screenshots).
    UpdateChecker* updates = nullptr;
    // Opens the installer's address in the default browser; never null.
    UrlOpener* urls = nullptr;
    // Runs as the run button does, when it is enabled, from whichever screen is shown: the
    // results page goes back to the home screen first, as Ctrl+Enter does. Deferred until the
    // current event is handled, so the control that asked may go meanwhile.
    std::function<void()> runFromAnyScreen;

    // An interface text written in English, translated into the current language.
    QString text(std::string_view english) const {
        return language.translate(
            QString::fromUtf8(english.data(), static_cast<qsizetype>(english.size())));
    }
};

// A text shown as it is, never translated (file names, messages, the product name).
inline QString plainText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace tessaline

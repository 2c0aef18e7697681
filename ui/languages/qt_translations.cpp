/*
 * Keeps at most one Qt translator installed in the application and swaps it when the language
 * changes. The application holds only a pointer to the translator, which this object owns, so it
 * is taken out there before it is freed.
 */
#include "ui/languages/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

namespace tessaline {

QtTranslations::QtTranslations(QString directory)
    : directory_(directory.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath)
                                     : std::move(directory)) {}

QtTranslations::~QtTranslations() { removeInstalled(); }

void QtTranslations::removeInstalled() {
    if (installed_ && QCoreApplication::instance() != nullptr)
        QCoreApplication::removeTranslator(installed_.get());
    installed_.reset();
}

bool QtTranslations::install(const QString& languageCode) {
    if (QCoreApplication::instance() == nullptr) return false;
    // Comes before the check for English, so that switching back to English drops the previous
    // language's texts. A failed load likewise leaves no translator installed.
    removeInstalled();
    if (languageCode == QStringLiteral("en")) return false;
    // The locale's UI languages lead from "pt" to qtbase_pt_BR and from "zh" to qtbase_zh_CN,
    // the variants Qt ships.
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QLocale(languageCode), QStringLiteral("qtbase"), QStringLiteral("_"),
                          directory_))
        return false;
    QCoreApplication::installTranslator(translator.get());
    installed_ = std::move(translator);
    return true;
}

}  // namespace tessaline

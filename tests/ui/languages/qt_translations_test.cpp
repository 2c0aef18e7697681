#include "ui/languages/qt_translations.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "qt_printers.h"
#include "ui/languages/language_service.h"

namespace tessaline {
namespace {

// The text of Qt's standard "Cancel" button, as dialogs show it.
QString qtCancel() { return QCoreApplication::translate("QPlatformTheme", "Cancel"); }

TEST(QtTranslations, FollowTheInterfaceLanguageWhereQtShipsThem) {
    QTemporaryDir noTables;
    LanguageService service(noTables.path() + "/");
    service.start(nullptr, {});
    struct Case {
        const char* code;
        QString cancel;
    };
    // In this order, so each case also shows that the previous language's texts are gone.
    const Case cases[] = {
        {"de", "Abbrechen"},  {"sw", "Cancel"},    // Qt has no Swahili texts
        {"ja", "キャンセル"}, {"pt", "Cancelar"},  // Brazilian, the Portuguese Qt ships
        {"zh", "取消"},                            // simplified
        {"ur", "Cancel"},     {"ru", "Отмена"},   {"en", "Cancel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        service.applyLanguage(c.code);
        EXPECT_EQ(qtCancel(), c.cancel);
    }
}

TEST(QtTranslations, AFolderWithoutQtsFilesInstallsNothing) {
    QTemporaryDir empty;
    QtTranslations translations(empty.path());
    EXPECT_FALSE(translations.install("de"));
    EXPECT_EQ(qtCancel(), "Cancel");
}

}  // namespace
}  // namespace tessaline

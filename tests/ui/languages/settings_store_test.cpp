/*
 * Checks that a value written through one SettingsStore is read back through another.
 */
#include "ui/languages/settings_store.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include "qt_printers.h"

namespace tessaline {
namespace {

TEST(SettingsStore, KeepsAValueForTheUserAcrossInstances) {
    const QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    // Set before the first store is made, since QSettings applies a path only to objects created
    // later; otherwise the user's own settings would be used.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home.path());

    EXPECT_EQ(SettingsStore().read("qx.lang.v1"), std::nullopt);
    SettingsStore().write("qx.lang.v1", "de");
    EXPECT_EQ(SettingsStore().read("qx.lang.v1"), QString("de"));
    EXPECT_TRUE(QFile::exists(home.filePath("Tessaline/Tessaline.conf")));
}

}  // namespace
}  // namespace tessaline

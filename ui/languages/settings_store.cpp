/*
 * Reads and writes single values through a QSettings object opened anew for each call, so no state
 * is kept between calls. QSettings reports trouble only through its status, which is turned into a
 * StoreError here.
 */
#include "ui/languages/settings_store.h"

#include <QSettings>
#include <QVariant>

namespace tessaline {
namespace {

void requireNoError(const QSettings& settings, const char* failure) {
    if (settings.status() != QSettings::NoError) throw StoreError(failure);
}

}  // namespace

std::optional<QString> SettingsStore::read(const QString& key) {
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, kSettingsOrganization,
                       kSettingsApplication);
    requireNoError(settings, "the settings could not be read");
    const QVariant value = settings.value(key);
    // An invalid value means the key is absent; a stored empty text is valid and is returned as
    // such.
    if (!value.isValid()) return std::nullopt;
    return value.toString();
}

void SettingsStore::write(const QString& key, const QString& value) {
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, kSettingsOrganization,
                       kSettingsApplication);
    settings.setValue(key, value);
    settings.sync();  // reports a failed write in status(), which the destructor would hide
    requireNoError(settings, "the settings could not be written");
}

}  // namespace tessaline

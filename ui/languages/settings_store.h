#pragma once

#include "ui/languages/key_value_store.h"

namespace tessaline {

// Organisation and application under which the values are kept: on Linux the file
// $XDG_CONFIG_HOME/Tessaline/Tessaline.conf (~/.config by default), on Windows the registry
// key HKEY_CURRENT_USER\Software\Tessaline\Tessaline.
inline constexpr char kSettingsOrganization[] = "Tessaline";
inline constexpr char kSettingsApplication[] = "Tessaline";

// The key-value store kept in the user's QSettings. Values are plain text: only choices that
// are no secret (the interface language, the folders last used, the thorough-checks switch)
// belong here.
class SettingsStore final : public KeyValueStore {
  public:
    std::optional<QString> read(const QString& key) override;
    void write(const QString& key, const QString& value) override;
};

}  // namespace tessaline

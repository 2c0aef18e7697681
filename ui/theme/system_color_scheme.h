// Whether the operating system is set to a dark or a light appearance, and when that changes.
// Qt 6.4 has no colour-scheme query, so the desktop portal's setting is read over D-Bus
// (org.freedesktop.appearance color-scheme) and followed through its change signal; where no
// portal answers, or it states no preference, the application palette decides (dark when its
// window colour is darker than its text) and palette changes are followed.
#pragma once

#include <QDBusVariant>
#include <QObject>
#include <QPalette>
#include <optional>

namespace tessaline {

// The portal's color-scheme value: 1 dark, 2 light; 0 (no preference) and anything else none.
std::optional<bool> darkFromPortalValue(uint value);

// True when the palette's window is darker than its window text.
bool paletteLooksDark(const QPalette& palette);

class SystemColorScheme : public QObject {
    Q_OBJECT

  public:
    explicit SystemColorScheme(QObject* parent = nullptr);

    bool isDark() const;

  signals:
    void changed(bool dark);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private slots:
    void portalSettingChanged(const QString& group, const QString& key, const QDBusVariant& value);

  private:
    void update(std::optional<bool> portalDark);

    std::optional<bool> portalDark_;
    bool dark_ = false;
};

}  // namespace tessaline

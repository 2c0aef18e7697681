/*
 * Tracks whether the desktop is dark and emits changed when the answer flips. The constructor asks
 * the portal once, then subscribes to its change signal and to the application's events. Both
 * routes end in update(), which weighs the remembered portal answer first and the application
 * palette second.
 */
#include "ui/theme/system_color_scheme.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QEvent>
#include <QGuiApplication>

namespace tessaline {
namespace {

const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kSettingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kAppearanceGroup = QStringLiteral("org.freedesktop.appearance");
const QString kColorSchemeKey = QStringLiteral("color-scheme");

// Start-up waits for this answer at most; a portal that is slower is treated as absent.
constexpr int kPortalTimeoutMs = 500;

// Read answers a variant inside a variant; unwrap to the value.
QVariant unwrap(QVariant value) {
    // Loops because the nesting depth differs between callers: it stops at the first value that is
    // not itself a D-Bus variant.
    while (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value;
}

// Nothing stands for every way of having no preference: no session bus, an error or timeout, an
// empty reply, a value that is not a number, or a number other than 1 and 2. The caller then falls
// back to the palette.
std::optional<bool> readPortal() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return std::nullopt;
    QDBusMessage call = QDBusMessage::createMethodCall(kPortalService, kPortalPath,
                                                       kSettingsInterface, QStringLiteral("Read"));
    call << kAppearanceGroup << kColorSchemeKey;
    const QDBusMessage reply = bus.call(call, QDBus::Block, kPortalTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return std::nullopt;
    bool isNumber = false;
    const uint value = unwrap(reply.arguments().constFirst()).toUInt(&isNumber);
    return isNumber ? darkFromPortalValue(value) : std::nullopt;
}

}  // namespace

std::optional<bool> darkFromPortalValue(uint value) {
    constexpr uint kPreferDark = 1;
    constexpr uint kPreferLight = 2;
    if (value == kPreferDark) return true;
    if (value == kPreferLight) return false;
    return std::nullopt;
}

bool paletteLooksDark(const QPalette& palette) {
    // Strictly less, so equal lightness counts as light. A window at 30 under text at 220 is dark.
    return palette.color(QPalette::Window).lightness() <
           palette.color(QPalette::WindowText).lightness();
}

SystemColorScheme::SystemColorScheme(QObject* parent) : QObject(parent) {
    portalDark_ = readPortal();
    // Set directly rather than through update(), so construction emits no signal; read isDark()
    // for the first value.
    dark_ = portalDark_.value_or(paletteLooksDark(QGuiApplication::palette()));
    // The slot's name and parameter types in the SLOT text must match the header. A mismatch still
    // compiles and only fails at run time.
    QDBusConnection bus = QDBusConnection::sessionBus();
    // D-Bus signals connect only by signature text.
    if (bus.isConnected())
        bus.connect(kPortalService, kPortalPath, kSettingsInterface,
                    QStringLiteral("SettingChanged"), this,
                    SLOT(portalSettingChanged(QString, QString, QDBusVariant)));
    if (qApp != nullptr) qApp->installEventFilter(this);
}

bool SystemColorScheme::isDark() const { return dark_; }

bool SystemColorScheme::eventFilter(QObject* watched, QEvent* event) {
    // A filter on the application object also sees events bound for other objects, hence the test
    // of watched. Passing portalDark_ lets a stated portal preference outrank the new palette.
    if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange) update(portalDark_);
    return QObject::eventFilter(watched, event);
}

void SystemColorScheme::portalSettingChanged(const QString& group, const QString& key,
                                             const QDBusVariant& value) {
    // The portal sends this signal for other settings too.
    if (group != kAppearanceGroup || key != kColorSchemeKey) return;
    bool isNumber = false;
    const uint scheme = unwrap(value.variant()).toUInt(&isNumber);
    // Stored before update() so that later palette changes use it as well. A switch to no
    // preference clears it and hands the decision back to the palette.
    portalDark_ = isNumber ? darkFromPortalValue(scheme) : std::nullopt;
    update(portalDark_);
}

// The palette is read again on every update: the views set their palettes on their own
// windows, so the application palette stays the system's.
void SystemColorScheme::update(std::optional<bool> portalDark) {
    const bool dark = portalDark.value_or(paletteLooksDark(QGuiApplication::palette()));
    // The portal and the palette may both report one switch; the second report ends here. dark_ is
    // assigned before the signal, so a receiver calling isDark() gets the new value.
    if (dark == dark_) return;
    dark_ = dark;
    emit changed(dark_);
}

}  // namespace tessaline

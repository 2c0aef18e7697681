#include "hosts/windows/title_bar_theme.h"

#include <dwmapi.h>

namespace tessaline {
namespace {

constexpr wchar_t kPersonalizeKey[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
constexpr wchar_t kAppsUseLightThemeValue[] = L"AppsUseLightTheme";

// The window attribute "use immersive dark mode", read by Windows 10 20H1 and later; older
// SDK headers have no name for it.
constexpr DWORD kUseImmersiveDarkModeAttribute = 20;

}  // namespace

void applyTitleBarTheme(HWND window) {
    DWORD appsUseLightTheme = 0;
    DWORD size = sizeof appsUseLightTheme;
    if (RegGetValueW(HKEY_CURRENT_USER, kPersonalizeKey, kAppsUseLightThemeValue, RRF_RT_REG_DWORD,
                     nullptr, &appsUseLightTheme, &size) != ERROR_SUCCESS) {
        return;
    }
    const BOOL dark = appsUseLightTheme == 0 ? TRUE : FALSE;
    DwmSetWindowAttribute(window, kUseImmersiveDarkModeAttribute, &dark, sizeof dark);
}

}  // namespace tessaline

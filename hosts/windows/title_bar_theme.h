// The title bar's colour mode, following the system's setting for applications.
#pragma once

#include <windows.h>

namespace tessaline {

// Reads "AppsUseLightTheme" (a DWORD under the current user's Personalize key) and asks the
// window manager for a dark title bar when it is 0 and a light one otherwise. A missing or
// unreadable value changes nothing, and a refused request is ignored: the system's own title
// bar stays.
void applyTitleBarTheme(HWND window);

}  // namespace tessaline

// A stand-in for dwmapi.dll that records the title-bar requests of the runner, because Wine's
// window manager functions are stubs whose effect cannot be observed. Only in the test folder,
// loaded instead of the system's library through WINEDLLOVERRIDES=dwmapi=n.
#include <windows.h>

#include <cstring>
#include <string>

#include "tests/hosts/windows/wine/test_log.h"

extern "C" __declspec(dllexport) HRESULT WINAPI
    DwmSetWindowAttribute(HWND, DWORD attribute, LPCVOID value, DWORD size) {
    std::string line = "DwmSetWindowAttribute attribute=" + std::to_string(attribute);
    if (value != nullptr && size == sizeof(BOOL)) {
        BOOL flag = FALSE;
        std::memcpy(&flag, value, sizeof flag);
        line += " value=" + std::to_string(flag);
    }
    tessaline::test::appendTestLog(line + " size=" + std::to_string(size));
    return S_OK;
}

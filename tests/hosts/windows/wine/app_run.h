// One run of tessaline_app.exe from the test folder with a given command line, registry
// settings and test-engine instructions, and what it left behind.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace tessaline::test {

struct AppLaunch {
    std::wstring arguments{};                  // the command line after the program name
    std::optional<DWORD> appsUseLightTheme{};  // none: the registry value is missing
    DWORD logPixels = 96;                      // the system DPI Wine reports for the monitor
    std::string engineFail{};                  // TESSALINE_TEST_ENGINE_FAIL: "", "engine", "view"
    std::string engineSteps = "close";         // TESSALINE_TEST_ENGINE_STEPS
    bool underDebugger = false;                // run by a debugger that has no console
};

struct AppRun {
    bool started = false;
    bool ended = false;  // false: stopped after the time limit
    DWORD exitCode = 0;
    std::vector<std::string> log{};  // the test log, one entry per line
    std::string standardError{};
};

AppRun runApp(const AppLaunch& launch);

}  // namespace tessaline::test

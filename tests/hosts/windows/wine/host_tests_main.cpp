// windows_host_wine_tests.exe: checks tessaline_app.exe under Wine: its resources, the window
// class bookkeeping, and whole runs against the test engine. Prints one line per test and the
// closing "N passed, N failed"; exits 1 when any test failed. With --run-debugged it only acts
// as the debugger of one run (see debugged_run.h).
#include <windows.h>

#include <cstdio>
#include <string>

#include "tests/hosts/windows/wine/debugged_run.h"
#include "tests/hosts/windows/wine/host_test.h"

namespace tessaline::test {

std::wstring testFolder() {
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, length);
    return folder.substr(0, folder.find_last_of(L'\\') + 1);
}

}  // namespace tessaline::test

int main() {
    using namespace tessaline::test;
    const std::wstring commandLine = GetCommandLineW();
    const std::size_t debugged = commandLine.find(kRunDebuggedArgument);
    if (debugged != std::wstring::npos) {
        return runDebugged(
            commandLine.substr(debugged + std::wstring(kRunDebuggedArgument).size() + 1));
    }
    std::vector<HostTest> tests = resourceTests();
    for (auto group : {windowClassTests(), appRunTests()}) {
        tests.insert(tests.end(), group.begin(), group.end());
    }
    int passed = 0;
    int failed = 0;
    for (const HostTest& test : tests) {
        Expectations expectations;
        test.run(expectations);
        const bool ok = expectations.failures().empty();
        std::printf("%s %s\n", ok ? "ok  " : "FAIL", test.name.c_str());
        for (const std::string& failure : expectations.failures()) {
            std::printf("       %s\n", failure.c_str());
        }
        std::fflush(stdout);
        ++(ok ? passed : failed);
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}

#include "tests/hosts/windows/wine/app_run.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/hosts/windows/wine/debugged_run.h"
#include "tests/hosts/windows/wine/host_test.h"

namespace tessaline::test {
namespace {

// A run that never shows its window or never ends is stopped after this long and fails; a
// good run takes about a second under Wine.
constexpr DWORD kRunLimitMilliseconds = 60'000;

constexpr wchar_t kPersonalizeKey[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
constexpr wchar_t kDesktopKey[] = L"Control Panel\\Desktop";

void setDword(const wchar_t* key, const wchar_t* name, DWORD value) {
    RegSetKeyValueW(HKEY_CURRENT_USER, key, name, REG_DWORD, &value, sizeof value);
}

void applyRegistry(const AppLaunch& launch) {
    setDword(kDesktopKey, L"LogPixels", launch.logPixels);
    if (launch.appsUseLightTheme) {
        setDword(kPersonalizeKey, L"AppsUseLightTheme", *launch.appsUseLightTheme);
    } else {
        RegDeleteKeyValueW(HKEY_CURRENT_USER, kPersonalizeKey, L"AppsUseLightTheme");
    }
}

void setEnvironment(const wchar_t* name, const std::string& value) {
    SetEnvironmentVariableW(
        name, value.empty() ? nullptr : std::wstring(value.begin(), value.end()).c_str());
}

std::string fileText(const std::wstring& path) {
    std::ifstream file(std::filesystem::path(path), std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) result.push_back(line);
    return result;
}

HANDLE inheritableFile(const std::wstring& path) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    return CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Starts the program with standard output and error in a file, and waits for its end.
void runProcess(const std::wstring& commandLine, DWORD creationFlags, const std::wstring& errorPath,
                AppRun& run) {
    HANDLE errorFile = inheritableFile(errorPath);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = errorFile;
    startup.hStdError = errorFile;
    PROCESS_INFORMATION process{};
    std::wstring mutableCommandLine = commandLine;
    run.started = CreateProcessW(nullptr, mutableCommandLine.data(), nullptr, nullptr, TRUE,
                                 creationFlags, nullptr, testFolder().c_str(), &startup, &process);
    CloseHandle(errorFile);
    if (!run.started) return;
    run.ended = WaitForSingleObject(process.hProcess, kRunLimitMilliseconds) == WAIT_OBJECT_0;
    if (!run.ended) TerminateProcess(process.hProcess, 1);
    WaitForSingleObject(process.hProcess, INFINITE);
    GetExitCodeProcess(process.hProcess, &run.exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}

// Where the runs of this test program leave their log and standard error: a folder of its
// own in the Wine prefix's temporary folder, never beside the programs. The test folder is a
// build folder that another test program may be using at the same time, and one that deletes
// or appends to this program's files makes its runs fail at random.
const std::wstring& runFolder() {
    static const std::wstring folder = [] {
        wchar_t temporary[MAX_PATH];
        const DWORD length = GetTempPathW(MAX_PATH, temporary);
        std::wstring path = std::wstring(temporary, length) + L"tessaline-app-runs-" +
                            std::to_wstring(GetCurrentProcessId()) + L"\\";
        CreateDirectoryW(path.c_str(), nullptr);
        return path;
    }();
    return folder;
}

}  // namespace

AppRun runApp(const AppLaunch& launch) {
    // Fresh files for every run: a process of an earlier run that still holds its file open
    // must not mix its output into this run's.
    static int runNumber = 0;
    const std::wstring stem = runFolder() + L"app-run-" + std::to_wstring(++runNumber);
    const std::wstring logPath = stem + L".log";
    const std::wstring errorPath = stem + L".stderr";
    DeleteFileW(logPath.c_str());
    applyRegistry(launch);
    SetEnvironmentVariableW(L"TESSALINE_TEST_LOG", logPath.c_str());
    setEnvironment(L"TESSALINE_TEST_ENGINE_FAIL", launch.engineFail);
    setEnvironment(L"TESSALINE_TEST_ENGINE_STEPS", launch.engineSteps);

    AppRun run;
    const std::wstring app = L"\"" + testFolder() + L"tessaline_app.exe\" " + launch.arguments;
    if (launch.underDebugger) {
        // The debugger is this test program, started without a console of its own.
        wchar_t self[MAX_PATH];
        GetModuleFileNameW(nullptr, self, MAX_PATH);
        runProcess(L"\"" + std::wstring(self) + L"\" " + kRunDebuggedArgument + L" " + app,
                   DETACHED_PROCESS, errorPath, run);
    } else {
        runProcess(app, 0, errorPath, run);
    }

    for (const wchar_t* name :
         {L"TESSALINE_TEST_LOG", L"TESSALINE_TEST_ENGINE_FAIL", L"TESSALINE_TEST_ENGINE_STEPS"}) {
        SetEnvironmentVariableW(name, nullptr);
    }
    run.log = lines(fileText(logPath));
    run.standardError = fileText(errorPath);
    return run;
}

}  // namespace tessaline::test

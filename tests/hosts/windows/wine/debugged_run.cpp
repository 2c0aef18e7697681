#include "tests/hosts/windows/wine/debugged_run.h"

#include <windows.h>

namespace tessaline::test {
namespace {

// As for the other runs: a debugged run that hangs is stopped and fails.
constexpr DWORD kRunLimitMilliseconds = 60'000;
constexpr int kFailed = 1;

void closeEventFile(const DEBUG_EVENT& event) {
    if (event.dwDebugEventCode == CREATE_PROCESS_DEBUG_EVENT) {
        CloseHandle(event.u.CreateProcessInfo.hFile);
    } else if (event.dwDebugEventCode == LOAD_DLL_DEBUG_EVENT) {
        CloseHandle(event.u.LoadDll.hFile);
    }
}

// The initial breakpoint is the debugger's own; every other exception goes back to the program.
DWORD continueStatus(const DEBUG_EVENT& event) {
    if (event.dwDebugEventCode != EXCEPTION_DEBUG_EVENT) return DBG_CONTINUE;
    return event.u.Exception.ExceptionRecord.ExceptionCode == EXCEPTION_BREAKPOINT
               ? DBG_CONTINUE
               : DBG_EXCEPTION_NOT_HANDLED;
}

}  // namespace

int runDebugged(const std::wstring& commandLine) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::wstring mutableCommandLine = commandLine;
    if (!CreateProcessW(nullptr, mutableCommandLine.data(), nullptr, nullptr, FALSE,
                        DEBUG_ONLY_THIS_PROCESS, nullptr, nullptr, &startup, &process)) {
        return kFailed;
    }
    int exitCode = kFailed;
    for (DEBUG_EVENT event{}; WaitForDebugEvent(&event, kRunLimitMilliseconds);) {
        closeEventFile(event);
        const bool ended = event.dwDebugEventCode == EXIT_PROCESS_DEBUG_EVENT;
        if (ended) exitCode = static_cast<int>(event.u.ExitProcess.dwExitCode);
        ContinueDebugEvent(event.dwProcessId, event.dwThreadId, continueStatus(event));
        if (ended) break;
    }
    TerminateProcess(process.hProcess, kFailed);  // only matters after the time limit
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return exitCode;
}

}  // namespace tessaline::test

#include "hosts/windows/command_line.h"

// <shellapi.h> needs <windows.h> first.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

#include <span>

#include "hosts/windows/wide_text.h"

namespace tessaline {

std::vector<std::string> commandLineArguments() {
    int count = 0;
    wchar_t** entries = CommandLineToArgvW(GetCommandLineW(), &count);
    if (entries == nullptr) return {};
    std::vector<std::string> arguments = argumentsAfterProgramName(
        std::span<const wchar_t* const>(entries, static_cast<std::size_t>(count)));
    LocalFree(entries);
    return arguments;
}

}  // namespace tessaline

#include "hosts/windows/console.h"

#include <io.h>
#include <windows.h>

#include <cstdio>
#include <iostream>

#include "engine/engine_api.h"

namespace tessaline {
namespace {

constexpr int kStandardOutputDescriptor = 1;
constexpr int kStandardErrorDescriptor = 2;

// When reopening a stream on the console failed, the descriptor is pointed at standard output
// instead. A closed standard output has no descriptor, and passing -1 on would trip the C
// runtime's invalid-parameter check, so then nothing is done.
void pointDescriptorAtStandardOutput(int descriptor) {
    const int source = _fileno(stdout);
    if (source >= 0) _dup2(source, descriptor);
}

}  // namespace

void attachOrOpenConsole() {
    if (!AttachConsole(ATTACH_PARENT_PROCESS) && IsDebuggerPresent()) openOwnConsole();
}

void openOwnConsole() {
    if (!AllocConsole()) return;
    FILE* reopened = nullptr;
    if (freopen_s(&reopened, "CONOUT$", "w", stdout) != 0) {
        pointDescriptorAtStandardOutput(kStandardOutputDescriptor);
    }
    if (freopen_s(&reopened, "CONOUT$", "w", stderr) != 0) {
        pointDescriptorAtStandardOutput(kStandardErrorDescriptor);
    }
    std::ios::sync_with_stdio(true);
    engineResyncOutputStreams();
}

}  // namespace tessaline

/*
 * Appends event lines to a file chosen by an environment variable and builds the text forms those
 * lines use. The path is looked up again on each call and no state is kept between calls. A
 * missing path or a file that cannot be opened drops the line silently.
 */
#include "tests/hosts/windows/wine/test_log.h"

namespace tessaline::test {

void appendTestLog(const std::string& line) {
    wchar_t path[MAX_PATH];
    const DWORD length = GetEnvironmentVariableW(L"TESSALINE_TEST_LOG", path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return;
    // FILE_APPEND_DATA puts each write at the end of the file, and the share modes admit other
    // open readers and writers.
    HANDLE file = CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    const std::string text = line + "\n";
    DWORD written = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
}

std::string utf8(const wchar_t* text) {
    if (text == nullptr) return "(null)";
    // The -1 makes the size include the terminating zero: 1 means an empty text and 0 a failure,
    // and both give an empty string.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1) return {};
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
    out.pop_back();  // the terminating zero
    return out;
}

std::string frameText(const RECT& rect) {
    return std::to_string(rect.left) + "," + std::to_string(rect.top) + "," +
           std::to_string(rect.right - rect.left) + "," + std::to_string(rect.bottom - rect.top);
}

}  // namespace tessaline::test

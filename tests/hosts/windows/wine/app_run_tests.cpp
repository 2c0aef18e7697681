// Whole runs of tessaline_app.exe against the test engine. Each case lists the complete log
// it must leave: the engine's calls, the plug-ins' registrations and the title-bar requests,
// in order.
#include <windows.h>

#include <string>
#include <vector>

#include "tests/hosts/windows/wine/app_run.h"
#include "tests/hosts/windows/wine/host_test.h"

namespace tessaline::test {
namespace {

using Lines = std::vector<std::string>;

// Each expected log is put together from small groups of lines that follow the order of a run: DPI
// query, title bar, engine start, plug-ins, first frame, what the engine's steps cause, shutdown.
// appCases pairs such a log with the launch that should produce it, and appRunTests wraps each
// pair in a named test. When a test is run, checkRun starts the program through runApp and
// compares the log, the exit code and standard error with the case. A change to the text of a log
// line therefore has to be made both here and where the line is written.
constexpr DWORD kDark = 0;   // AppsUseLightTheme for a dark app mode
constexpr DWORD kLight = 1;  // and for a light one

// The left side is taken by value, so it can be extended and returned without touching the
// caller's list. One operand must already be a Lines, because a bare braced list cannot stand
// beside +; that is why the cases write Lines{"after light-mode"}.
Lines operator+(Lines first, const Lines& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

Lines dpiQuery(int dpi) { return {"dpiForMonitor " + std::to_string(dpi)}; }

// The request for a dark (true) or light title bar; `value` is the 4-byte boolean passed.
Lines titleBar(int value) {
    // The recording library leaves out "value=" when the pointer is null or the size is not that
    // of a BOOL, so such a request would not match this line.
    return {"DwmSetWindowAttribute attribute=20 value=" + std::to_string(value) + " size=4"};
}

// With no arguments the engine must get a null list, logged as "arguments=0 list=none". For {"ok",
// ""} the lines are "arguments=2 list=given", "argument ok" and "argument " with nothing after the
// space.
Lines engineStart(const Lines& arguments) {
    Lines lines{
        "engineCreate assets=data\\app_assets icu=data\\icudtl.dat library=data\\app.so "
        "entry= arguments=" +
        std::to_string(arguments.size()) + (arguments.empty() ? " list=none" : " list=given")};
    for (const std::string& argument : arguments) lines.push_back("argument " + argument);
    lines.push_back("createViewController");
    return lines;
}

// Each plug-in gives two lines: the engine logs the registrar it hands out, then the plug-in logs
// the name of the one it received. A registrar passed to the wrong plug-in shows up as a wrong
// name in the second line.
Lines pluginsInOrder() {
    return {"pluginRegistrar SecureStoragePlugin",
            "registerSecureStoragePlugin registrar=SecureStoragePlugin",
            "pluginRegistrar UrlOpenerPlugin", "registerUrlOpenerPlugin registrar=UrlOpenerPlugin"};
}

// Hidden when the first frame is drawn, shown by the callback.
Lines firstFrame(const std::string& window) {
    // `window` is written as x,y,width,height. The frame is expected after the forceRedraw line,
    // and "visible=0" before "visible=1" proves that the window was not shown empty.
    return {"setNextFrameCallback", "forceRedraw",
            "frame visible=0 window=" + window + " createdSize=client content=fills icon=yes",
            "revealed visible=1"};
}

// dpiQueries: one when the window is made, and one more each time its size changes, which
// asks for the minimum size at the monitor's DPI.
Lines shutDown(int dpiQueries) {
    // The other counts are fixed at 1, so a second engine, view or frame request fails the case.
    // The number of offered messages is reduced to yes or no.
    return {"destroyViewController",
            "calls engineCreate=1 createViewController=1 setNextFrameCallback=1 forceRedraw=1 "
            "dpiForMonitor=" +
                std::to_string(dpiQueries) + " messagesOffered=yes"};
}

// afterFirstFrame holds what the engine's steps cause between the first frame and the shutdown.
// The DPI change case passes 2 for dpiQueries, because its log has a second dpiForMonitor line in
// that part.
Lines normalRun(int dpi, const Lines& titleBarLines, const std::string& window,
                const Lines& arguments, const Lines& afterFirstFrame = {}, int dpiQueries = 1) {
    return dpiQuery(dpi) + titleBarLines + engineStart(arguments) + pluginsInOrder() +
           firstFrame(window) + afterFirstFrame + shutDown(dpiQueries);
}

// The cases fill this by position, so the order of the fields matters. A case that gives no
// standard error expects it to be empty.
struct AppCase {
    const char* name;
    AppLaunch launch;
    DWORD exitCode = 0;
    Lines log{};
    std::string standardError{};
};

// Standard error is a text stream: the C runtime writes a line end as CR LF.
const std::string kFailedView = "Failed to create view controller.\r\n";

// The launch braces are also filled by position: arguments, light-theme value, DPI, engine
// failure, steps, debugger. The window numbers scale from 96 DPI: 144 / 96 = 1.5 turns
// 10,10,1280,720 into 15,15,1920,1080, and 120 / 96 = 1.25 gives 12.5, expected as 12, with 1600 x
// 900. The two failing cases have no shutDown lines, since no view controller exists to be
// destroyed.
std::vector<AppCase> appCases() {
    return {
        {"run: arguments reach the engine without the program name; closing exits 0",
         {L"--flag \"two words\" \u00e9\u4e2d\U0001F600 \"\"", kDark},
         0,
         normalRun(96, titleBar(TRUE), "10,10,1280,720",
                   {"--flag", "two words", "\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80", ""})},
        {"run: an argument with an unpaired surrogate arrives empty",
         {L"ok \xD800x \xDC00 \xD83D\xDE00", kDark},
         0,
         normalRun(96, titleBar(TRUE), "10,10,1280,720", {"ok", "", "", "\xF0\x9F\x98\x80"})},
        {"run: AppsUseLightTheme 1 asks for a light title bar",
         {L"", kLight},
         0,
         normalRun(96, titleBar(FALSE), "10,10,1280,720", {})},
        {"run: without AppsUseLightTheme the title bar is left alone",
         {L"", std::nullopt},
         0,
         normalRun(96, {}, "10,10,1280,720", {})},
        {"run: at 144 DPI the window is created at 15,15 with 1920 x 1080",
         {L"", kDark, 144},
         0,
         normalRun(144, titleBar(TRUE), "15,15,1920,1080", {})},
        {"run: at 120 DPI the window is created at 12,12 with 1600 x 900",
         {L"", kDark, 120},
         0,
         normalRun(120, titleBar(TRUE), "12,12,1600,900", {})},
        {"run: a change of the app mode while running updates the title bar",
         {L"", kDark, 96, "", "light-mode,close"},
         0,
         normalRun(96, titleBar(TRUE), "10,10,1280,720", {},
                   titleBar(FALSE) + Lines{"after light-mode"})},
        {"run: a DPI change moves the window to the suggested rectangle, content filling it",
         {L"", kDark, 96, "", "dpi-change,close"},
         0,
         normalRun(96, titleBar(TRUE), "10,10,1280,720", {},
                   dpiQuery(96) + Lines{"after dpi-change window=200,100,1500,800 content=fills"},
                   2)},
        {"run: a font change makes the engine reload the fonts",
         {L"", kDark, 96, "", "font-change,close"},
         0,
         normalRun(96, titleBar(TRUE), "10,10,1280,720", {},
                   {"reloadSystemFonts", "after font-change result=0"})},
        {"run: a message the engine consumes is not handled again and gives the engine's result",
         {L"", kDark, 96, "", "consumed-font-change,close"},
         0,
         normalRun(96, titleBar(TRUE), "10,10,1280,720", {},
                   {"consumed message 29", "after consumed-font-change result=42"})},
        {"run: under a debugger without a console, a console is opened and the engine follows it",
         {L"", kDark, 96, "", "close", true},
         0,
         Lines{"resyncOutputStreams stdout=console stderr=console"} +
             normalRun(96, titleBar(TRUE), "10,10,1280,720", {})},
        {"run: an engine that cannot make its view ends with 1 before any plug-in or frame",
         {L"", kDark, 96, "view"},
         1,
         dpiQuery(96) + titleBar(TRUE) + engineStart({}),
         kFailedView},
        {"run: an engine that cannot be created ends with 1",
         {L"", kDark, 96, "engine"},
         1,
         dpiQuery(96) + titleBar(TRUE) +
             Lines{"engineCreate assets=data\\app_assets icu=data\\icudtl.dat "
                   "library=data\\app.so entry= arguments=0 list=none"}},
    };
}

std::string joined(const Lines& lines) {
    std::string text;
    for (const std::string& line : lines) text += "\n         | " + line;
    return text;
}

// A failed expectation does not stop the others, so a program that never started is also reported
// for its empty log.
void checkRun(const AppCase& appCase, Expectations& expect) {
    const AppRun run = runApp(appCase.launch);
    expect.that(run.started, "tessaline_app.exe starts");
    expect.that(run.ended, "tessaline_app.exe ends by itself");
    expect.equal(run.exitCode, appCase.exitCode, "exit code");
    // The lists are compared whole: a missing, extra or reordered line fails the case, and both
    // lists are printed in full.
    if (run.log != appCase.log) {
        expect.fail("log differs; got:" + joined(run.log) +
                    "\n       expected:" + joined(appCase.log));
    }
    expect.equal(run.standardError, appCase.standardError, "standard error");
}

}  // namespace

std::vector<HostTest> appRunTests() {
    std::vector<HostTest> tests;
    for (const AppCase& appCase : appCases()) {
        // Nothing runs yet; the program is started when the test runner calls the function. The
        // case is captured by copy because the list from appCases is gone by then.
        tests.push_back(
            {appCase.name, [appCase](Expectations& expect) { checkRun(appCase, expect); }});
    }
    return tests;
}

}  // namespace tessaline::test

// The window class bookkeeping of Win32Window: registered on the first openWindow, kept while
// any window object lives, unregistered when a window is closed with none left, registered
// again by a later openWindow. Run in this process with the runner's own code.
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/engine_api.h"
#include "hosts/shared/window_scale.h"
#include "hosts/windows/win32_window.h"
#include "tests/hosts/windows/wine/host_test.h"

namespace tessaline::test {
namespace {

constexpr Win32Window::Point kOrigin{10, 10};
constexpr Win32Window::Size kSize{320, 200};

// A window whose content refuses to start, as when the engine cannot make its view.
class RefusingWindow : public Win32Window {
  protected:
    // The window already exists when this runs, so openWindow fails with a handle that the object
    // still owns.
    bool onWindowCreated() override { return false; }
};

// GetClassNameW returns 0 on failure, so a null or destroyed window gives an empty name.
std::wstring classNameOf(HWND window) {
    wchar_t name[256] = {};
    const int length = GetClassNameW(window, name, 256);
    return std::wstring(name, static_cast<std::size_t>(length));
}

// Asks the system itself instead of trusting the bookkeeping of Win32Window. The class is looked
// up under the executable's module because the runner's code runs in this process. An empty name
// counts as unknown, which serves the checks made before any window has supplied a name.
bool systemKnowsClass(const std::wstring& name) {
    WNDCLASSEXW info{};
    info.cbSize = sizeof info;
    return !name.empty() && GetClassInfoExW(GetModuleHandleW(nullptr), name.c_str(), &info);
}

// Checks that the object count, the class's own flag and the system's answer agree at one moment.
// An empty name fits only an expected state of unregistered.
void expectState(Expectations& expect, int live, bool registered, const std::wstring& name,
                 const std::string& when) {
    expect.equal(Win32Window::liveWindowCount(), live, "liveWindowCount " + when);
    expect.equal(Win32Window::windowClassRegistered(), registered, "windowClassRegistered " + when);
    expect.equal(systemKnowsClass(name), registered, "class known to the system " + when);
}

void classLivesAsLongAsAnyWindowObject(Expectations& expect) {
    expectState(expect, 0, false, L"", "before any window");
    auto first = std::make_unique<Win32Window>();
    auto second = std::make_unique<Win32Window>();
    // Objects count from construction, not from opening: two are alive here although no class is
    // registered yet.
    expectState(expect, 2, false, L"", "before openWindow");
    expect.that(first->openWindow(L"first", kOrigin, kSize), "first openWindow succeeds");
    expect.that(second->openWindow(L"second", kOrigin, kSize), "second openWindow succeeds");
    // Read while the window exists, because the later checks need the name after the windows are
    // gone.
    const std::wstring name = classNameOf(first->windowHandle());
    expect.that(!IsWindowVisible(first->windowHandle()), "a new window is hidden");
    expectState(expect, 2, true, name, "with two open windows");

    // Only the window goes; its object still counts, so the total stays at 2 and the class stays
    // registered.
    DestroyWindow(first->windowHandle());  // as when the user closes it
    expect.that(first->windowHandle() == nullptr, "a destroyed window forgets its handle");
    expectState(expect, 2, true, name, "after one window was destroyed");
    first.reset();
    expectState(expect, 1, true, name, "after one object was destroyed");
    // This object's window is still open. The system refuses to unregister a class that has
    // windows, so the window has to be destroyed before the class is dropped.
    second.reset();
    expectState(expect, 0, false, name, "after the last object was destroyed");

    // Goes out of scope at the end of the test, which leaves no live object behind for the tests
    // that follow.
    Win32Window third;
    expect.that(third.openWindow(L"third", kOrigin, kSize), "openWindow after unregistering");
    expectState(expect, 1, true, name, "when a later window registers the class again");
}

void refusedWindowIsDestroyedWithItsObject(Expectations& expect) {
    // Declared outside the block so that the handle and the class name can still be checked once
    // the object is gone.
    HWND window = nullptr;
    std::wstring name;
    {
        RefusingWindow refusing;
        expect.that(!refusing.openWindow(L"refused", kOrigin, kSize), "openWindow fails");
        window = refusing.windowHandle();
        name = classNameOf(window);
        expect.that(window != nullptr && !IsWindowVisible(window),
                    "the refused window stays hidden");
    }
    expect.that(!IsWindow(window), "destroying the object destroys the window");
    expectState(expect, 0, false, name, "after the refused window");
}

// The minimum track size is what the system enforces when the user drags a border.
void minimumSizeKeepsTheClientAreaWhole(Expectations& expect) {
    Win32Window free;
    Win32Window limited;
    // Set before openWindow, and larger than kSize in both directions, so the limit cannot be
    // mistaken for the size the window was opened with.
    limited.setMinimumClientSize({360, 480});
    expect.that(free.openWindow(L"free", kOrigin, kSize), "openWindow without a minimum");
    expect.that(limited.openWindow(L"limited", kOrigin, kSize), "openWindow with a minimum");
    const auto minimumOf = [](HWND window) {
        // Starts as zeros, so a minimum that nobody fills in reads as 0, which is what the window
        // without a limit must show.
        MINMAXINFO limits{};
        SendMessageW(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
        return limits.ptMinTrackSize;
    };
    const POINT none = minimumOf(free.windowHandle());
    expect.equal(none.x, 0L, "no minimum width by default");
    expect.equal(none.y, 0L, "no minimum height by default");

    // The expected lengths use the DPI of the monitor the window is on, so the test does not
    // depend on the display it runs on.
    const std::uint32_t dpi =
        engineDpiForMonitor(MonitorFromWindow(limited.windowHandle(), MONITOR_DEFAULTTONEAREST));
    const POINT minimum = minimumOf(limited.windowHandle());
    RECT window{};
    RECT client{};
    GetWindowRect(limited.windowHandle(), &window);
    GetClientRect(limited.windowHandle(), &client);
    // The minimum track size covers the whole window, while the limit was given for the client
    // area. The frame's share is the window size less the client size: a window 336 wide around a
    // client area of 320 has 16 of frame. Taking that off the reported minimum leaves the client
    // part to compare.
    const LONG frameWidth = (window.right - window.left) - client.right;
    const LONG frameHeight = (window.bottom - window.top) - client.bottom;
    expect.equal(minimum.x - frameWidth, static_cast<LONG>(scaledLength(360, dpi)),
                 "the minimum client width at the monitor's DPI");
    expect.equal(minimum.y - frameHeight, static_cast<LONG>(scaledLength(480, dpi)),
                 "the minimum client height at the monitor's DPI");
}

}  // namespace

// The first test expects no live window object at its start, so any test placed before it must
// leave none behind.
std::vector<HostTest> windowClassTests() {
    return {{"window class: registered once, kept while any window object lives",
             classLivesAsLongAsAnyWindowObject},
            {"window class: a refused window is destroyed and unregistered with its object",
             refusedWindowIsDestroyedWithItsObject},
            {"window: the minimum size keeps the client area whole at the monitor's DPI",
             minimumSizeKeepsTheClientAreaWhole}};
}

}  // namespace tessaline::test

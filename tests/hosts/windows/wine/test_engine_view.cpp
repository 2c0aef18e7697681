// The test engine's view: a plain child window that draws one frame when asked, reports it to
// the host's next-frame callback, and then plays the steps named in TESSALINE_TEST_ENGINE_STEPS
// (comma-separated) against the host's top-level window, logging what each one changed.
#include <windows.h>

#include <sstream>
#include <string>

#include "tests/hosts/windows/wine/test_engine_state.h"
#include "tests/hosts/windows/wine/test_log.h"

namespace tessaline::test {
namespace {

constexpr wchar_t kViewClassName[] = L"TessalineTestEngineView";
// Private to this window class: drawFrame runs from the message loop when viewProcedure receives
// this, not inside the call that asked for the frame.
constexpr UINT kDrawFrameMessage = WM_APP + 1;
constexpr COLORREF kViewColour = RGB(240, 244, 244);

// A DPI change to 120 % with the rectangle the system would suggest for the new monitor.
constexpr UINT kChangedDpi = 120;
// Right and bottom are written as origin plus size, so a host that adopts the rectangle unchanged
// is logged as window=200,100,1500,800.
constexpr RECT kSuggestedFrame{200, 100, 200 + 1500, 100 + 800};

constexpr wchar_t kPersonalizeKey[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

// Says whether the view covers the root's client area exactly. GetWindowRect gives screen
// coordinates, so both corners (the 2 counts points) are mapped into the root's client coordinates
// before the comparison. A view that is off by one pixel is logged as its frame relative to the
// client area.
std::string contentText(HWND view, HWND root) {
    RECT client{};
    GetClientRect(root, &client);
    RECT content{};
    GetWindowRect(view, &content);
    MapWindowPoints(HWND_DESKTOP, root, reinterpret_cast<POINT*>(&content), 2);
    return EqualRect(&client, &content) ? "fills" : frameText(content);
}

std::string windowText(HWND root) {
    RECT frame{};
    GetWindowRect(root, &frame);
    return frameText(frame);
}

// A client rectangle starts at 0,0, so its right and bottom are its width and height. With a
// client area of 320 by 200, a size of 320 by 200 gives "client" and one of 300 by 200 gives
// "300x200".
std::string sizeText(SIZE size, HWND root) {
    RECT client{};
    GetClientRect(root, &client);
    if (size.cx == client.right && size.cy == client.bottom) return "client";
    return std::to_string(size.cx) + "x" + std::to_string(size.cy);
}

// Plays one step against the host's window. Steps that use SendMessageW return only after the
// host's procedure has handled the message, so the log line that follows shows the outcome.
// "close" is posted instead: it waits in the queue until the remaining steps are done and the
// message loop runs again.
void playStep(EngineViewController& controller, const std::string& step, HWND root) {
    HWND view = controller.view.window;
    if (step == "close") {
        PostMessageW(root, WM_CLOSE, 0, 0);
    } else if (step == "dpi-change") {
        // The message carries a pointer to a writable rectangle, so it gets a copy of the
        // constant. A local is enough because SendMessageW does not return before the message is
        // handled.
        RECT suggested = kSuggestedFrame;
        SendMessageW(root, WM_DPICHANGED, MAKEWPARAM(kChangedDpi, kChangedDpi),
                     reinterpret_cast<LPARAM>(&suggested));
        appendTestLog("after dpi-change window=" + windowText(root) +
                      " content=" + contentText(view, root));
    } else if (step == "font-change") {
        const LRESULT result = SendMessageW(root, WM_FONTCHANGE, 0, 0);
        appendTestLog("after font-change result=" + std::to_string(result));
    } else if (step == "consumed-font-change") {
        // Must be set before the send, since the message has already been handled when
        // SendMessageW returns.
        controller.consumeNextMessage = WM_FONTCHANGE;
        const LRESULT result = SendMessageW(root, WM_FONTCHANGE, 0, 0);
        appendTestLog("after consumed-font-change result=" + std::to_string(result));
    } else if (step == "light-mode") {
        const DWORD light = 1;
        // Written before the message goes out, so a host that reads the setting while handling the
        // message finds the light value.
        RegSetKeyValueW(HKEY_CURRENT_USER, kPersonalizeKey, L"AppsUseLightTheme", REG_DWORD, &light,
                        sizeof light);
        SendMessageW(root, WM_DWMCOLORIZATIONCOLORCHANGED, 0, 0);
        appendTestLog("after light-mode");
    } else {
        appendTestLog("unknown step " + step);
    }
}

void playSteps(EngineViewController& controller, HWND root) {
    char steps[256] = {};
    const DWORD length =
        GetEnvironmentVariableA("TESSALINE_TEST_ENGINE_STEPS", steps, sizeof steps);
    // Zero means unset or empty. When the buffer is too small the call returns the size needed, so
    // a list of 256 or more characters is skipped as a whole rather than played in part.
    if (length == 0 || length >= sizeof steps) return;
    std::istringstream list(steps);
    for (std::string step; std::getline(list, step, ',');) playStep(controller, step, root);
}

// The frame: painted, reported to the host once, then the steps. The window's visibility is
// logged on both sides of the callback: the host must show it exactly then.
void drawFrame(EngineViewController& controller) {
    // Cleared first, so that a scheduleFrame call made by the callback or by a step posts another
    // frame instead of being swallowed.
    controller.frameScheduled = false;
    HWND view = controller.view.window;
    HWND root = GetAncestor(view, GA_ROOT);
    // RDW_UPDATENOW has any due WM_PAINT handled before the call returns, ahead of the callback.
    RedrawWindow(view, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const bool hasIcon = GetClassLongPtrW(root, GCLP_HICON) != 0;
    appendTestLog("frame visible=" + std::to_string(IsWindowVisible(root) ? 1 : 0) + " window=" +
                  windowText(root) + " createdSize=" + sizeText(controller.view.createdSize, root) +
                  " content=" + contentText(view, root) + " icon=" + (hasIcon ? "yes" : "no"));
    Engine& engine = *controller.engine;
    // Copied and cleared before the call, so a callback that registers a new one during its own
    // run does not have it wiped afterwards.
    EngineFrameCallback callback = engine.frameCallback;
    engine.frameCallback = nullptr;  // it runs once
    if (callback != nullptr) callback(engine.frameUserData);
    appendTestLog("revealed visible=" + std::to_string(IsWindowVisible(root) ? 1 : 0));
    playSteps(controller, root);
}

// The user data is null until createViewWindow stores the controller, so messages that arrive
// during CreateWindowExW must get by without one. Only the frame message needs it.
LRESULT CALLBACK viewProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    auto* controller =
        reinterpret_cast<EngineViewController*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == kDrawFrameMessage && controller != nullptr) {
        drawFrame(*controller);
        return 0;
    }
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        // BeginPaint also validates the update region; without it the system would keep generating
        // WM_PAINT.
        HDC context = BeginPaint(window, &paint);
        HBRUSH brush = CreateSolidBrush(kViewColour);
        FillRect(context, &paint.rcPaint, brush);
        DeleteObject(brush);
        EndPaint(window, &paint);
        return 0;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

// Finds the module that contains viewProcedure from its address, which also works when this code
// is in a DLL, where GetModuleHandleW(nullptr) would name the executable. The reference count is
// left unchanged, so the caller has nothing to free.
HINSTANCE thisLibrary() {
    HMODULE module = nullptr;
    GetModuleHandleExW(
        GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
        reinterpret_cast<LPCWSTR>(&viewProcedure), &module);
    return module;
}

}  // namespace

HWND createViewWindow(EngineViewController& controller, int width, int height) {
    WNDCLASSW viewClass{};
    viewClass.lpfnWndProc = viewProcedure;
    viewClass.hInstance = thisLibrary();
    viewClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    viewClass.lpszClassName = kViewClassName;
    RegisterClassW(&viewClass);  // fails harmlessly when already registered
    // A child needs a parent from the start: a message-only one until the host embeds it.
    HWND view = CreateWindowExW(0, kViewClassName, L"", WS_CHILD | WS_VISIBLE, 0, 0, width, height,
                                HWND_MESSAGE, nullptr, viewClass.hInstance, nullptr);
    if (view == nullptr) return nullptr;
    // The window keeps a bare pointer, so the controller must stay at the same address for as long
    // as the window can receive messages.
    SetWindowLongPtrW(view, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&controller));
    controller.view.window = view;
    // The size asked for at creation, kept so that drawFrame can compare it with the root's client
    // area later.
    controller.view.createdSize = SIZE{width, height};
    return view;
}

// Calls made before the pending frame is drawn collapse into one message; drawFrame clears the
// flag. The view window must exist already: with a null handle PostMessageW posts to the thread,
// and viewProcedure would not see the message.
void scheduleFrame(EngineViewController& controller) {
    if (controller.frameScheduled) return;
    controller.frameScheduled = true;
    PostMessageW(controller.view.window, kDrawFrameMessage, 0, 0);
}

}  // namespace tessaline::test

#include "hosts/windows/win32_window.h"

#include <algorithm>
#include <cstdint>

#include "engine/engine_api.h"
#include "hosts/shared/window_scale.h"
#include "hosts/windows/resources/resource_ids.h"
#include "hosts/windows/title_bar_theme.h"

namespace tessaline {
namespace {

constexpr wchar_t kWindowClassName[] = L"TessalineHostWindow";

// Looked up at run time because only Windows 10 version 1607 and later have it; it makes the
// title bar and borders follow the monitor's scale.
void enableNonClientDpiScaling(HWND window) {
    HMODULE user32 = LoadLibraryA("User32.dll");
    if (user32 == nullptr) return;
    using EnableNonClientDpiScalingFunction = BOOL(WINAPI*)(HWND);
    const auto enable = reinterpret_cast<EnableNonClientDpiScalingFunction>(
        reinterpret_cast<void*>(GetProcAddress(user32, "EnableNonClientDpiScaling")));
    if (enable != nullptr) enable(window);
    FreeLibrary(user32);
}

}  // namespace

Win32Window::Win32Window() { ++liveWindowCount_; }

Win32Window::~Win32Window() {
    --liveWindowCount_;
    closeWindow();
}

void Win32Window::registerWindowClass() {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSW windowClass{};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(kAppIconId));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kWindowClassName;
    RegisterClassW(&windowClass);
    windowClassRegistered_ = true;
}

bool Win32Window::openWindow(const std::wstring& title, Point origin, Size size) {
    closeWindow();
    if (!windowClassRegistered_) registerWindowClass();

    const POINT originPoint{origin.x, origin.y};
    HMONITOR monitor = MonitorFromPoint(originPoint, MONITOR_DEFAULTTONEAREST);
    const WindowFrame frame =
        scaledFrame({origin.x, origin.y, size.width, size.height}, engineDpiForMonitor(monitor));

    // The creation parameter reaches windowProcedure with WM_NCCREATE, which stores the
    // window handle in this object.
    HWND window = CreateWindowExW(0, kWindowClassName, title.c_str(), WS_OVERLAPPEDWINDOW, frame.x,
                                  frame.y, frame.width, frame.height, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), this);
    if (window == nullptr) return false;
    applyTitleBarTheme(window);
    return onWindowCreated();
}

void Win32Window::closeWindow() {
    onWindowDestroyed();
    // The content dies with the window; a later window must not move a stale handle.
    content_ = nullptr;
    if (window_ != nullptr) {
        HWND window = window_;
        window_ = nullptr;
        DestroyWindow(window);
    }
    // Unregistering fails while a window of the class is still being destroyed (closeWindow
    // runs again from WM_DESTROY); the flag stays set then, so the outer call retries.
    if (liveWindowCount_ == 0 && windowClassRegistered_ &&
        UnregisterClassW(kWindowClassName, GetModuleHandleW(nullptr))) {
        windowClassRegistered_ = false;
    }
}

void Win32Window::reveal() { ShowWindow(window_, SW_SHOWNORMAL); }

void Win32Window::setQuitWhenClosed(bool quitWhenClosed) { quitWhenClosed_ = quitWhenClosed; }

void Win32Window::setMinimumClientSize(Size logical) { minimumClientSize_ = logical; }

void Win32Window::applyMinimumSize(HWND window, MINMAXINFO& limits) const {
    if (minimumClientSize_.width <= 0 && minimumClientSize_.height <= 0) return;
    const std::uint32_t dpi =
        engineDpiForMonitor(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST));
    RECT frame{0, 0, scaledLength(minimumClientSize_.width, dpi),
               scaledLength(minimumClientSize_.height, dpi)};
    // The title bar and borders around that client area.
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE)));
    limits.ptMinTrackSize.x = std::max<LONG>(limits.ptMinTrackSize.x, frame.right - frame.left);
    limits.ptMinTrackSize.y = std::max<LONG>(limits.ptMinTrackSize.y, frame.bottom - frame.top);
}

void Win32Window::embedContent(HWND child) {
    content_ = child;
    SetParent(child, window_);
    fillClientAreaWithContent();
    SetFocus(child);
}

RECT Win32Window::clientRect() const {
    RECT rect{};
    if (window_ != nullptr) GetClientRect(window_, &rect);
    return rect;
}

void Win32Window::fillClientAreaWithContent() {
    const RECT client = clientRect();
    MoveWindow(content_, client.left, client.top, client.right - client.left,
               client.bottom - client.top, TRUE);
}

LRESULT CALLBACK Win32Window::windowProcedure(HWND window, UINT message, WPARAM wparam,
                                              LPARAM lparam) {
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lparam);
        auto* self = static_cast<Win32Window*>(creation->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        enableNonClientDpiScaling(window);
        self->window_ = window;
        return DefWindowProcW(window, message, wparam, lparam);
    }
    // Messages that come before WM_NCCREATE (WM_GETMINMAXINFO) find no object yet.
    auto* self = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self == nullptr) return DefWindowProcW(window, message, wparam, lparam);
    return self->handleMessage(window, message, wparam, lparam);
}

LRESULT Win32Window::handleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_DESTROY:
            window_ = nullptr;
            closeWindow();
            if (quitWhenClosed_) PostQuitMessage(0);
            return 0;
        case WM_DPICHANGED: {
            const auto* suggested = reinterpret_cast<const RECT*>(lparam);
            SetWindowPos(window, nullptr, suggested->left, suggested->top,
                         suggested->right - suggested->left, suggested->bottom - suggested->top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            return 0;
        }
        case WM_GETMINMAXINFO:
            applyMinimumSize(window, *reinterpret_cast<MINMAXINFO*>(lparam));
            return 0;
        case WM_SIZE:
            if (content_ != nullptr) fillClientAreaWithContent();
            return 0;
        case WM_ACTIVATE:
            if (content_ != nullptr) SetFocus(content_);
            return 0;
        case WM_DWMCOLORIZATIONCOLORCHANGED:
            applyTitleBarTheme(window);
            return 0;
        default:
            // The message's own window: after WM_DESTROY this object has forgotten its handle,
            // but WM_NCDESTROY still needs the default handling for that window.
            return DefWindowProcW(window, message, wparam, lparam);
    }
}

bool Win32Window::onWindowCreated() { return true; }

void Win32Window::onWindowDestroyed() {}

}  // namespace tessaline

// The top-level window: a class registered once per process, a window scaled for its monitor
// and created hidden, the messages every window of the runner handles, and a child that fills
// it. Derived classes supply the content through the virtual hooks.
#pragma once

#include <windows.h>

#include <string>

namespace tessaline {

class Win32Window {
  public:
    struct Point {
        int x = 0;
        int y = 0;
    };
    struct Size {
        int width = 0;
        int height = 0;
    };

    Win32Window();
    // Counts this object out of liveWindowCount, then closes the window.
    virtual ~Win32Window();
    Win32Window(const Win32Window&) = delete;
    Win32Window& operator=(const Win32Window&) = delete;

    // Closes any earlier window, then creates a hidden one with the title whose origin and
    // size are the given logical values scaled by the DPI of the monitor nearest the origin.
    // False when the window cannot be created or onWindowCreated refuses it; in the latter
    // case the hidden window lives on until closeWindow or destruction.
    bool openWindow(const std::wstring& title, Point origin, Size size);

    // Calls onWindowDestroyed, destroys the window if there is one, and unregisters the class
    // once no window object is left.
    void closeWindow();

    // Shows the window in its normal state.
    void reveal();

    // Whether destroying the window ends the message loop (with exit code 0).
    void setQuitWhenClosed(bool quitWhenClosed);

    // The smallest client area the user can size the window to, in logical pixels scaled by
    // the DPI of the window's monitor; none (0 × 0) by default.
    void setMinimumClientSize(Size logical);

    // Makes child a child of the window filling its client area, and gives it the focus.
    void embedContent(HWND child);

    // The client area; empty when there is no window.
    RECT clientRect() const;

    HWND windowHandle() const { return window_; }

    // How many Win32Window objects are alive, and whether the window class is registered;
    // both are touched only on the UI thread.
    static int liveWindowCount() { return liveWindowCount_; }
    static bool windowClassRegistered() { return windowClassRegistered_; }

  protected:
    // The message table: destroy, DPI change, size, minimum size, activation and
    // colourisation change;
    // everything else goes to the system's default handling.
    virtual LRESULT handleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

    // Called once the window exists; false makes openWindow fail.
    virtual bool onWindowCreated();

    // Called when the window is being destroyed or closed.
    virtual void onWindowDestroyed();

  private:
    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wparam,
                                            LPARAM lparam);
    static void registerWindowClass();
    void fillClientAreaWithContent();

    // Fills the minimum track size of WM_GETMINMAXINFO from minimumClientSize_.
    void applyMinimumSize(HWND window, MINMAXINFO& limits) const;

    bool quitWhenClosed_ = false;
    Size minimumClientSize_;
    HWND window_ = nullptr;
    HWND content_ = nullptr;

    static inline int liveWindowCount_ = 0;
    static inline bool windowClassRegistered_ = false;
};

}  // namespace tessaline

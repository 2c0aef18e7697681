// The application's window: the engine's view embedded in a Win32Window, shown once the
// engine has drawn its first frame.
#pragma once

#include "engine/engine_api.h"
#include "engine/view_controller.h"
#include "hosts/shared/engine_settings.h"
#include "hosts/windows/win32_window.h"

namespace tessaline {

class Win32HostWindow : public Win32Window {
  public:
    explicit Win32HostWindow(OwnedEngineSettings settings);
    // Releases the view controller (which stops the engine), then the window.
    ~Win32HostWindow() override;

  protected:
    // The engine sees every message first; a font change also makes it reload the fonts.
    LRESULT handleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) override;
    // Starts the engine in the client area and registers the plug-ins; false when the engine
    // or its view cannot be made.
    bool onWindowCreated() override;
    void onWindowDestroyed() override;

  private:
    // Creates the engine and a view controller of the given physical size for it, replacing
    // any earlier one; false when either cannot be made.
    bool startEngine(int width, int height);

    OwnedEngineSettings settings_;
    ViewController viewController_;
    EngineRef engine_ = nullptr;  // owned by viewController_, valid while it lives
};

}  // namespace tessaline

// tessaline_app's window on Linux: the engine's view embedded in a top-level Qt window, shown
// once the engine has drawn its first frame.
#pragma once

#include <QPoint>
#include <QSize>
#include <QString>
#include <QWidget>

#include "engine/engine_api.h"
#include "engine/view_controller.h"
#include "hosts/shared/engine_settings.h"

namespace tessaline {

class QtHostWindow final : public QWidget {
  public:
    explicit QtHostWindow(OwnedEngineSettings settings);
    // Releases the view controller (which stops the engine) before the window goes.
    ~QtHostWindow() override;

    // Sets the title and the frame, in logical pixels that Qt scales for the monitor, and
    // starts the engine in the window with the plug-ins registered; the window stays hidden
    // until the engine's first frame. False when there is no screen to open on, or the engine
    // or its view cannot be made.
    bool open(const QString& title, QPoint origin, QSize size);
    void reveal();

  protected:
    // Ends the event loop with 0; the engine stops when the window object goes.
    void closeEvent(QCloseEvent* event) override;

  private:
    bool startEngine(QSize physicalSize);
    void embedContent(QWidget* content);

    OwnedEngineSettings settings_;
    ViewController viewController_;
    EngineRef engine_ = nullptr;  // owned by viewController_, valid while it lives
};

}  // namespace tessaline

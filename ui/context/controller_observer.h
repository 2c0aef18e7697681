// Connects a view to the controller: every notification schedules one redraw on the event loop,
// however many notifications come before it runs, and the redraw reads the state current then.
// Redrawing later, not inside the notification, also means a control never disappears while
// its own signal is being handled.
#pragma once

#include <QObject>
#include <functional>

#include "session/app_controller.h"

namespace tessaline {

class ControllerObserver : public QObject {
  public:
    // Stops listening when destroyed, which happens with parent.
    ControllerObserver(AppController& controller, QObject* parent, std::function<void()> redraw);
    ~ControllerObserver() override;

  private:
    AppController& controller_;
    AppController::ListenerId listener_;
    std::function<void()> redraw_;
    bool scheduled_ = false;
};

}  // namespace tessaline

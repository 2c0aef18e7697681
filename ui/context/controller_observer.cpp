/*
 * Merges bursts of controller notifications into single queued redraws. The first notification
 * sets scheduled_ and queues a call; later ones return early until that call runs.
 */
#include "ui/context/controller_observer.h"

#include <QMetaObject>

namespace tessaline {

ControllerObserver::ControllerObserver(AppController& controller, QObject* parent,
                                       std::function<void()> redraw)
    : QObject(parent), controller_(controller), redraw_(std::move(redraw)) {
    listener_ = controller_.addListener([this] {
        if (scheduled_) return;
        scheduled_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Cleared before the redraw, so a notification raised while redrawing schedules
                // another one instead of being lost.
                scheduled_ = false;
                redraw_();
            },
            Qt::QueuedConnection);
    });
}

ControllerObserver::~ControllerObserver() { controller_.removeListener(listener_); }

}  // namespace tessaline

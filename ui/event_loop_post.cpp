/*
 * Queues each delivery on the application object, so posting returns at once even from the main
 * thread, and the delivery runs later in that object's thread.
 */
#include "ui/event_loop_post.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <utility>

namespace tessaline {

PostToUiThread postToQtEventLoop() {
    return [](Delivery delivery) {
        QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(delivery),
                                  Qt::QueuedConnection);
    };
}

}  // namespace tessaline

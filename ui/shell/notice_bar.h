// The brief notice at the bottom of the window: one message at a time, which a newer one
// replaces, hidden again after kNoticeMilliseconds.
#pragma once

#include <QFrame>
#include <QTimer>

class QLabel;

namespace tessaline {

class NoticeBar : public QFrame {
  public:
    explicit NoticeBar(QWidget* window);

    void showMessage(const QString& message);
    QString message() const;

    // Keeps the bar at the bottom centre of its window; called when the window resizes.
    void place();

  private:
    QLabel* text_;
    QTimer hideTimer_;
};

}  // namespace tessaline

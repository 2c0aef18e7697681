// The header's "Update" button: no space while the run's update check is pending or found
// nothing; once it names a newer version, an orange text button that opens the update dialog.
#pragma once

#include <QDialog>
#include <QPushButton>
#include <QUrl>

#include "ui/context/app_context.h"

namespace tessaline {

class UpdateButton : public QPushButton {
  public:
    explicit UpdateButton(const AppContext& context, QWidget* parent = nullptr);

  private:
    void offerUpdate();

    const AppContext& context_;
};

// Names the new and the running version and offers the installer: "Later" closes it (as do
// Escape and the window's close button); "Download update" closes it, then hands the
// installer's address to the context's URL opener. Modal, but opened without blocking; it
// deletes itself when closed.
class UpdateDialog : public QDialog {
  public:
    UpdateDialog(const AppContext& context, const QString& newVersion, QUrl installer,
                 QWidget* parent);
};

}  // namespace tessaline

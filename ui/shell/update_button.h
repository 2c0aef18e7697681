// The header's "Update" button: no space while the run's update check is pending or found
// nothing; once it names a newer version, an orange text button that offers the installer.
#pragma once

#include <QPushButton>

#include "ui/shell/app_context.h"

namespace tessaline {

class UpdateButton : public QPushButton {
  public:
    explicit UpdateButton(const AppContext& context, QWidget* parent = nullptr);

  private:
    void showOutcome();
    void offerUpdate();

    const AppContext& context_;
};

}  // namespace tessaline

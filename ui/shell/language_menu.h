// The language menu of the header: a button with a translate icon whose menu lists the
// supported languages by their own names, the current one checked. Takes no space until the
// language start-up has run.
#pragma once

#include <QToolButton>

#include "ui/context/app_context.h"

namespace tessaline {

class LanguageMenu : public QToolButton {
  public:
    explicit LanguageMenu(const AppContext& context, QWidget* parent = nullptr);
};

}  // namespace tessaline

// The bar at the top of the home screen: the logo tile, the product name and maker line, then
// at the end the update button, the language menu and the screen's actions — as buttons in the
// wide layout, in one "More" menu in the narrow one.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "ui/context/app_context.h"

namespace tessaline {

struct HeaderAction {
    QString label;  // short label, already translated
    std::function<void()> callback;
    std::optional<QString> icon;       // with an icon, the wide layout shows an icon button
    std::optional<QString> longLabel;  // the entry in the "More" menu; else the short label
};

class AppHeader : public QWidget {
  public:
    AppHeader(const AppContext& context, std::vector<HeaderAction> actions, bool wide,
              QWidget* parent = nullptr);
};

}  // namespace tessaline

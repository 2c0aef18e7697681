// The filled dot that marks a finding's severity in its colour.
#pragma once

#include <QColor>
#include <QLabel>

namespace tessaline {

// A dot 12 pixels across, lowered to sit on the middle of a body text's first line beside it.
QLabel* severityDot(const QColor& color);

}  // namespace tessaline

// Labels in the interface's text styles. A plain-text QLabel aligns by its own text's
// direction, so English text would stay on the left in a right-to-left layout; these labels
// align to the leading edge of the application's layout direction instead.
#pragma once

#include <QLabel>
#include <QString>

#include "ui/theme/text_styles.h"

namespace tessaline {

// "muted" (the variant text colour), "outline" (the outline colour) or "" for normal text.
struct LabelLook {
    TextStyle style = TextStyle::body;
    int weight = 400;
    const char* tone = "";
    bool wrap = true;
};

// The alignment of the leading edge in the application's layout direction.
Qt::Alignment leadingAlignment();

QLabel* makeLabel(const QString& text, const LabelLook& look, QWidget* parent = nullptr);

}  // namespace tessaline

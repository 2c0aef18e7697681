/*
 * Builds labels whose side is fixed on creation; a later change of the application's direction
 * does not realign them.
 */
#include "ui/widgets/text_label.h"

#include <QGuiApplication>

namespace tessaline {

// AlignAbsolute keeps QLabel from mirroring the chosen side again in a right-to-left widget.
Qt::Alignment leadingAlignment() {
    return QGuiApplication::layoutDirection() == Qt::RightToLeft
               ? Qt::AlignRight | Qt::AlignAbsolute
               : Qt::AlignLeft | Qt::AlignAbsolute;
}

QLabel* makeLabel(const QString& text, const LabelLook& look, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(textFont(look.style, look.weight));
    label->setWordWrap(look.wrap);
    label->setAlignment(leadingAlignment() | Qt::AlignVCenter);
    if (*look.tone != '\0') label->setProperty("tone", QString::fromLatin1(look.tone));
    return label;
}

}  // namespace tessaline

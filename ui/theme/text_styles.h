// The named text styles of the interface, on the standard type scale, in Public Sans.
#pragma once

#include <QFont>
#include <QString>

namespace tessaline {

enum class TextStyle {
    headline,     // the panel's headline: 24 px
    titleMedium,  // the product name in the header: 16 px
    titleSmall,   // card titles: 14 px
    body,         // running text: 14 px
    bodySmall,    // notes, file lines, hints: 12 px
    labelSmall,   // the maker line: 11 px
};

// The family every text style uses; set once the application fonts are installed.
QString interfaceFontFamily();

// The style's font with the weight (400 regular ... 800 extra bold).
QFont textFont(TextStyle style, int weight = 400);

// Loads the embedded Public Sans files and makes the family the application's font. Call once,
// after the QApplication exists and before any widget is made.
void installInterfaceFonts();

}  // namespace tessaline

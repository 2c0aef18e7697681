// The named text styles of the interface, on the standard type scale, in Public Sans.
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>
#include <string_view>

namespace tessaline {

enum class TextStyle {
    headline,     // the panel's headline: 24 px
    titleMedium,  // the product name in the header: 16 px
    titleSmall,   // card titles: 14 px
    body,         // running text: 14 px
    bodySmall,    // notes, file lines, hints: 12 px
    labelSmall,   // the maker line: 11 px
};

// The family every text style uses first; set once the application fonts are installed.
QString interfaceFontFamily();

// The families every text style uses, in order: Public Sans, then the families chosen for the
// interface language's script. The platform's fallback fonts fill in after them.
QStringList interfaceFontFamilies();

// The style's font with the weight (400 regular ... 800 extra bold).
QFont textFont(TextStyle style, int weight = 400);

// Chooses the families tried after Public Sans for the scripts it lacks, in the letter forms
// of the interface language, and makes the result the application's font. Arabic and Urdu get
// a font that holds the Urdu letters (the usual Linux fallback lacks U+06C1 and U+06D2, which
// then break the joining of their words); Chinese, Japanese and Korean get their own forms of
// the shared ideographs. Families a machine does not have are skipped.
void useFontsForLanguage(std::string_view languageCode);

// Loads the embedded Public Sans files and makes the family the application's font. Call once,
// after the QApplication exists and before any widget is made.
void installInterfaceFonts();

}  // namespace tessaline

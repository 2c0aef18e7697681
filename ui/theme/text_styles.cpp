/*
 * Keeps the main font family and the language's fallback families, and builds fonts from them on
 * request. installInterfaceFonts replaces the first and useFontsForLanguage the second, and both
 * then set the body font on the application. A QFont carries the families it was built with, so
 * one made earlier by textFont does not follow a later language change.
 */
#include "ui/theme/text_styles.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <array>

namespace tessaline {
namespace {

// Used until installInterfaceFonts has run, and if the embedded files cannot be loaded.
QString& family() {
    // Returned by reference: installInterfaceFonts writes the loaded family through it.
    static QString name = QStringLiteral("Public Sans");
    return name;
}

QStringList& fallbackFamilies() {
    static QStringList families;
    return families;
}

struct LanguageFonts {
    std::string_view language;
    // The Noto family on Linux (fonts-noto-core, fonts-noto-cjk), then Windows' own; a null
    // ends the list early.
    std::array<const char*, 3> families;
};

// Codes are compared whole, so "zh" matches but "zh-CN" would get no families.
const LanguageFonts kLanguageFonts[] = {
    {"ar", {"Noto Sans Arabic", "Segoe UI", nullptr}},
    {"ur", {"Noto Sans Arabic", "Segoe UI", nullptr}},
    {"ja", {"Noto Sans CJK JP", "Yu Gothic UI", "Meiryo UI"}},
    {"ko", {"Noto Sans CJK KR", "Malgun Gothic", nullptr}},
    {"zh", {"Noto Sans CJK SC", "Microsoft YaHei UI", nullptr}},
};

int pixelSize(TextStyle style) {
    switch (style) {
        case TextStyle::headline:
            return 24;
        case TextStyle::titleMedium:
            return 16;
        case TextStyle::titleSmall:
            return 14;
        case TextStyle::body:
            return 14;
        case TextStyle::bodySmall:
            return 12;
        case TextStyle::labelSmall:
            return 11;
    }
    // Reached only by a value outside the enumerators, which gets the body size.
    return 14;
}

}  // namespace

QString interfaceFontFamily() { return family(); }

QStringList interfaceFontFamilies() { return QStringList{family()} + fallbackFamilies(); }

QFont textFont(TextStyle style, int weight) {
    QFont font;
    font.setFamilies(interfaceFontFamilies());
    // Pixels rather than points, so the size does not depend on the screen's reported DPI.
    font.setPixelSize(pixelSize(style));
    font.setWeight(static_cast<QFont::Weight>(weight));
    return font;
}

void installInterfaceFonts() {
    const QDir fonts(QStringLiteral(":/fonts"));
    for (const QString& file : fonts.entryList({QStringLiteral("*.ttf")})) {
        // A file that fails to load gives id -1 and an empty family list, which leaves the earlier
        // name in place. Every file is registered for its weight, but only a Regular one names the
        // family.
        const int id = QFontDatabase::addApplicationFont(fonts.filePath(file));
        // The files group their weights under one typographic family.
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (file.contains(QStringLiteral("Regular")) && !families.isEmpty())
            family() = families.constFirst();
    }
    QApplication::setFont(textFont(TextStyle::body));
}

void useFontsForLanguage(std::string_view languageCode) {
    // Starts empty, so a language absent from the table drops the families of the previous one.
    QStringList families;
    for (const LanguageFonts& fonts : kLanguageFonts)
        if (fonts.language == languageCode)
            for (const char* name : fonts.families)
                if (name != nullptr) families << QString::fromLatin1(name);
    // Avoids setting the application font again for nothing, as when both the old and new language
    // have no entry.
    if (families == fallbackFamilies()) return;
    fallbackFamilies() = families;
    QApplication::setFont(textFont(TextStyle::body));
}

}  // namespace tessaline

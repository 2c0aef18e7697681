#include "ui/theme/text_styles.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>

namespace tessaline {
namespace {

// Used until installInterfaceFonts has run, and if the embedded files cannot be loaded.
QString& family() {
    static QString name = QStringLiteral("Public Sans");
    return name;
}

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
    return 14;
}

}  // namespace

QString interfaceFontFamily() { return family(); }

QFont textFont(TextStyle style, int weight) {
    QFont font(family());
    font.setPixelSize(pixelSize(style));
    font.setWeight(static_cast<QFont::Weight>(weight));
    return font;
}

void installInterfaceFonts() {
    const QDir fonts(QStringLiteral(":/fonts"));
    for (const QString& file : fonts.entryList({QStringLiteral("*.ttf")})) {
        const int id = QFontDatabase::addApplicationFont(fonts.filePath(file));
        // The files group their weights under one typographic family.
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (file.contains(QStringLiteral("Regular")) && !families.isEmpty())
            family() = families.constFirst();
    }
    QApplication::setFont(textFont(TextStyle::body));
}

}  // namespace tessaline

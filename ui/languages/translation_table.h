// Reading a language's translation file.
#pragma once

#include <QHash>
#include <QString>

namespace tessaline {

// English interface text -> translated text.
using TranslationTable = QHash<QString, QString>;

// The asset path of a language's translation file, under the asset root.
QString translationFilePath(const QString& assetRoot, const QString& languageCode);

// The table in the file: a UTF-8 JSON object whose members map English texts to their
// translations. Members whose value is not a text, or is empty, are left out. A file that
// cannot be read, is not JSON or is not an object gives an empty table.
TranslationTable readTranslationFile(const QString& path);

}  // namespace tessaline

/*
 * Builds the path of a language's JSON file and loads its members into a hash, with an empty table
 * standing for every failure.
 */
#include "ui/languages/translation_table.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace tessaline {

QString translationFilePath(const QString& assetRoot, const QString& languageCode) {
    // The root is joined as it stands, so it must be empty or end in a slash: "root/" and "fr"
    // give "root/assets/l10n/fr.json".
    return assetRoot + QStringLiteral("assets/l10n/") + languageCode + QStringLiteral(".json");
}

TranslationTable readTranslationFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) return {};
    TranslationTable table;
    const QJsonObject members = document.object();
    for (auto member = members.begin(); member != members.end(); ++member) {
        const QString translation = member.value().toString();
        if (member.value().isString() && !translation.isEmpty())
            table.insert(member.key(), translation);
    }
    return table;
}

}  // namespace tessaline

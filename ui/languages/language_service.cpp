#include "ui/languages/language_service.h"

#include <QLocale>
#include <string>
#include <vector>

#include "ui/languages/languages.h"

namespace tessaline {
namespace {

const QString kNumberPlaceholder = QStringLiteral("{n}");

bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Where the first match of the number pattern \d[\d,.]* starts, and its length; length 0
// when the text holds no ASCII digit.
std::pair<qsizetype, qsizetype> firstNumber(const QString& text) {
    qsizetype start = 0;
    while (start < text.size() && !isAsciiDigit(text[start])) ++start;
    qsizetype end = start;
    while (end < text.size() && (isAsciiDigit(text[end]) || text[end] == u',' || text[end] == u'.'))
        ++end;
    return {start, end - start};
}

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

LanguageService::LanguageService(QString assetRoot, QObject* parent)
    : QObject(parent), assetRoot_(std::move(assetRoot)) {}

QString LanguageService::translate(const QString& text,
                                   const TranslationArguments& arguments) const {
    if (started_) {
        const auto found = table_.constFind(text);
        if (found != table_.constEnd()) return withArguments(*found, arguments);
        if (arguments.isEmpty()) {
            if (auto counted = countedTranslation(text)) return *counted;
        }
    }
    return withArguments(text, arguments);
}

// A text such as "12 pairs" is looked up as "{n} pairs", and 12 goes back into the
// translation. Only the first number counts: "7 pairs in 3 files" needs the key
// "{n} pairs in 3 files".
std::optional<QString> LanguageService::countedTranslation(const QString& text) const {
    const auto [start, length] = firstNumber(text);
    if (length == 0 || table_.isEmpty()) return std::nullopt;
    const auto found = table_.constFind(QString(text).replace(start, length, kNumberPlaceholder));
    if (found == table_.constEnd()) return std::nullopt;
    return QString(*found).replace(kNumberPlaceholder, text.mid(start, length));
}

QString LanguageService::withArguments(QString text, const TranslationArguments& arguments) {
    for (const auto& [name, value] : arguments)
        text.replace(QStringLiteral("{") + name + QStringLiteral("}"), value);
    return text;
}

void LanguageService::applyLanguage(const QString& code) {
    const Language& language = findLanguage(code.toStdString());
    const QString languageCode = fromUtf8(language.code);
    TranslationTable table;
    if (languageCode != QStringLiteral("en"))
        table = readTranslationFile(translationFilePath(assetRoot_, languageCode));
    // The table and the code change together, so no view ever sees one without the other.
    table_ = std::move(table);
    if (languageCode == currentLanguage_) return;
    // Before the views hear of the change, so the rebuilt ones show Qt's texts in it too.
    qtTranslations_.install(languageCode);
    currentLanguage_ = languageCode;
    emit currentLanguageChanged(currentLanguage_);
}

void LanguageService::setLanguage(const QString& code) {
    applyLanguage(code);
    if (store_ == nullptr) return;
    try {
        store_->write(QString::fromLatin1(kLanguageKey), currentLanguage_);
    } catch (const std::exception&) {
        // Not remembered: the choice holds for this run only.
    }
}

void LanguageService::start(KeyValueStore* store, const QStringList& preferredLocales) {
    started_ = true;
    store_ = store;
    if (const auto stored = storedLanguage()) {
        applyLanguage(*stored);
        return;
    }
    std::vector<std::string> locales;
    for (const QString& locale : preferredLocales) locales.push_back(locale.toStdString());
    const std::vector<std::string_view> views(locales.begin(), locales.end());
    applyLanguage(fromUtf8(chooseSystemLanguage(views)));
}

std::optional<QString> LanguageService::storedLanguage() const {
    if (store_ == nullptr) return std::nullopt;
    try {
        return store_->read(QString::fromLatin1(kLanguageKey));
    } catch (const std::exception&) {
        return std::nullopt;  // unreadable counts as nothing stored
    }
}

QStringList systemPreferredLocales() { return QLocale::system().uiLanguages(); }

}  // namespace tessaline
